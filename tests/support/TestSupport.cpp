/*
 * Gives each test case a private sandbox and reads fixture files. Sandbox makes a temporary root
 * holding tmp, run, data and work folders. It points TMPDIR, XDG_RUNTIME_DIR and XDG_DATA_HOME at
 * them and changes into work. Its destructor changes back and restores each variable. Fixture
 * paths are resolved against sourceDir().
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Sandbox::Sandbox()
    : dir_(QDir::tempPath() + QStringLiteral("/vantora-test-XXXXXX")), oldTmp_(qgetenv("TMPDIR")),
      oldRuntime_(qgetenv("XDG_RUNTIME_DIR")), oldData_(qgetenv("XDG_DATA_HOME")),
      oldCwd_(QDir::currentPath()) {
    QDir().mkpath(temp());
    QDir().mkpath(runtime());
    // Owner-only access, the mode the XDG runtime folder is expected to have.
    QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(appData());
    QDir().mkpath(work());
    qputenv("TMPDIR", temp().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime().toLocal8Bit());
    qputenv("XDG_DATA_HOME", appData().toLocal8Bit());
    QDir::setCurrent(work());
}

Sandbox::~Sandbox() {
    QDir::setCurrent(oldCwd_);
    // A variable read as null at the start is unset again rather than set to an empty value.
    if (oldTmp_.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp_);
    if (oldRuntime_.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntime_);
    if (oldData_.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData_);
}

void Sandbox::copyFromSource(const QString &relativePath, const QString &asName) const {
    const QString from = sourceDir() + QLatin1Char('/') + relativePath;
    const QString to =
        work() + QLatin1Char('/') + (asName.isEmpty() ? QFileInfo(from).fileName() : asName);
    // Removed first because QFile::copy does not overwrite an existing target.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
}

QString Sandbox::writeWorkFile(const QString &name, const QByteArray &bytes) const {
    const QString path = work() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

QString sourceDir() {
    const QByteArray env = qgetenv("VANTORA_SOURCE_DIR");
    // Without the variable, the current directory is used, which inside a live Sandbox is its work
    // folder.
    return env.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(env);
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray sourceFile(const QString &relativePath) {
    const QByteArray bytes = readFile(sourceDir() + QLatin1Char('/') + relativePath);
    // An empty fixture stops the run just as a missing one does.
    if (bytes.isEmpty())
        qFatal("missing test file %s", qPrintable(relativePath));
    return bytes;
}
