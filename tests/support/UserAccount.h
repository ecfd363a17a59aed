#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A user's account for one edition of the real program: its own home, working folder (with
// the default tables), temporary folder and runtime folder.
class UserAccount {
public:
    UserAccount();
    QString path(const QString &sub) const;

    // Starts the program as this user, on the display.
    std::unique_ptr<QProcess> start(const QString &program, const QString &display) const;

private:
    QTemporaryDir dir_;
};
