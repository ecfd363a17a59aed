#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The desktop shell: open a file or an address with its associated program, and the
// system's file search (here: the folder opened in the file manager).
//
// What is opened is handed to the desktop as one URL, never through a shell: a web address
// (http, https, ftp, mailto) stays an address, anything else is a local path.
namespace Shell {

// The URL that open() hands to the desktop.
QUrl urlFor(const QString &fileOrAddress);

class Backend {
public:
    virtual ~Backend() = default;
    virtual void open(const QString &fileOrAddress) = 0;
    virtual bool findFiles(const QString &folder) = 0;
};

void open(const QString &fileOrAddress);
// An empty folder means the home folder. False when the desktop has nothing that opens it.
bool findFiles(const QString &folder);
void setBackend(Backend *backend);

// The test double: records "open:<x>" and "find:<folder>"; findOpens is what findFiles answers.
class Recorder : public Backend {
public:
    Recorder();
    ~Recorder();
    QStringList calls;
    bool findOpens = true;
    void open(const QString &x) override { calls << QStringLiteral("open:") + x; }
    bool findFiles(const QString &f) override {
        calls << QStringLiteral("find:") + f;
        return findOpens;
    }
};

} // namespace Shell
