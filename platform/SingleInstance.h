#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

// The named-mutex rule: the first instance of a title holds the name; a later instance
// asks the first to come to the front and then ends.
//
// The name is a lock file in the temporary folder plus a local server, both named after a
// hash of the user and the title, so any title is safe and each user has their own. A lock
// left by a crashed process does not block a new start.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first instance of the title (it now holds the name).
    // False when another holds it; the other has then been asked to come to the front.
    bool acquire(const QString &title);

    // The window that a later instance brings to the front: restored if minimised (to its
    // maximised or normal state), raised and activated.
    void setWindow(QWidget *window);

    // The name's key for a title (the lock file's and the server's name).
    static QString keyFor(const QString &title);

signals:
    // A later instance asked for the front; emitted after the window was brought there.
    void activationRequested();

private:
    void activate();

    class Private;
    std::unique_ptr<Private> d;
};
