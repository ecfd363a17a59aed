#pragma once

#include <QMdiSubWindow>

class WebBrowser;

// The file and web browser window: a child window of the main window that shows the local
// file system or a web page. The main window's tool bar drives it.
class TWebshow : public QMdiSubWindow {
    Q_OBJECT
public:
    // Creates the window in the main window's client area, maximised, on the file-system root.
    TWebshow();

    // The form's tag, as every child window has one.
    int Tag = 100;
    WebBrowser *CWebbrow = nullptr;

    void FormCreate();
    void FormActivate();
    void CWebbrowNavigateComplete2();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormClose();
};
