/*
 * Declares the main window owning its multiple-document area, plus the global MainForm pointer.
 */
#pragma once

#include <QMainWindow>

class QMdiArea;

// The multiple-document main window.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return mdi_; }

private:
    QMdiArea *mdi_;
};

extern TMainForm *MainForm;
