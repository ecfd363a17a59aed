#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

// The named-mutex rule: the first instance of a title holds the name; a later instance
// asks the first to come to the front and then ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first instance of the title (it now holds the name).
    // False when another holds it; the other has then been asked to come to the front.
    bool acquire(const QString &title);

    // The window that a later instance brings to the front (restored if minimised).
    void setWindow(QWidget *window);

private:
    class Private;
    std::unique_ptr<Private> d;
};
