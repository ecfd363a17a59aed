#pragma once

#include <QString>
#include <QStringList>

// The desktop shell: open a file or an address with its associated program, and the
// system's file search.
namespace Shell {

class Backend {
public:
    virtual ~Backend() = default;
    virtual void open(const QString &fileOrAddress) = 0;
    virtual void findFiles(const QString &folder) = 0;
};

void open(const QString &fileOrAddress);
void findFiles(const QString &folder);
void setBackend(Backend *backend);

// The test double: records "open:<x>" and "find:<folder>".
class Recorder : public Backend {
public:
    Recorder();
    ~Recorder();
    QStringList calls;
    void open(const QString &x) override { calls << QStringLiteral("open:") + x; }
    void findFiles(const QString &f) override { calls << QStringLiteral("find:") + f; }
};

} // namespace Shell
