#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

// One running copy of each title (each edition's caption) per user: the first start holds
// the title's name; a later start asks it to bring its window to the front and then ends.
//
// The name is a lock file plus a local server's socket, both named after a hash of the user
// and the title (so any title is safe) and both in the user's own runtime folder: nobody else
// can put anything under that name. The lock file is the user's alone whatever the umask. A
// lock left by a crashed process does not block a new start.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Result {
        First,     // this process now holds the name
        Second,    // another instance holds it and brought its window to the front: end
        NoAnswer,  // another instance holds it but did not answer (see errorString): end
        Unguarded, // the name cannot be taken (see errorString): run, but hold no name
    };

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    Result acquire(const QString &title);
    // For the user: why the name could not be taken, naming the lock file (Unguarded), or that
    // the running instance did not answer and what to do (NoAnswer); empty otherwise.
    QString errorString() const;

    // The window that a later instance brings to the front: restored if minimised (to its
    // maximised or normal state), raised and activated.
    void setWindow(QWidget *window);

    // The name's key for a title (the socket's name; the lock file adds ".lock").
    static QString keyFor(const QString &title);
    // The lock file of a title.
    static QString lockFileFor(const QString &title);

signals:
    // A later instance asked for the front; emitted after the window was brought there.
    void activationRequested();

private:
    bool askFirstToFront(const QString &server);
    void listen(const QString &server);
    void activate();

    class Private;
    std::unique_ptr<Private> d;
};
