#pragma once

#include "platform/Application.h"
#include "platform/Edition.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A fresh sandbox for one test case: its own system temp folder (TMPDIR), runtime folder
// (XDG_RUNTIME_DIR, mode 0700: the program's temporary folder lives there), application-data
// folder (XDG_DATA_HOME) and working folder (the current directory). Restores all on exit.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    QString root() const { return dir_.path(); }
    QString temp() const { return root() + QStringLiteral("/tmp"); }
    QString runtime() const { return root() + QStringLiteral("/run"); }
    QString appData() const { return root() + QStringLiteral("/data"); }
    QString work() const { return root() + QStringLiteral("/work"); }

    // Copies a file from the source tree (path relative to the repository root) into the
    // working folder under the given name (default: its own name).
    void copyFromSource(const QString &relativePath, const QString &asName = QString()) const;
    // Writes bytes to a file in the working folder; returns its full path.
    QString writeWorkFile(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir dir_;
    QByteArray oldTmp_;
    QByteArray oldRuntime_;
    QByteArray oldData_;
    QString oldCwd_;
};

// The repository's root, from the test environment.
QString sourceDir();

// Reads a whole file (empty when missing).
QByteArray readFile(const QString &path);
// Reads a fixture or expected file of the source tree (path relative to the repository root);
// a missing one stops the test run.
QByteArray sourceFile(const QString &relativePath);

// Selects an edition for the rest of a test case and puts the Chinese edition back after.
class EditionScope {
public:
    explicit EditionScope(Edition e) { Editions::activate(e); }
    ~EditionScope() { Editions::activate(Edition::Chinese); }
};

// Like QTEST_MAIN, with our application object (so exceptions reach the exception box).
#define VANTORA_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char *argv[]) {                                                             \
        Application app(argc, argv);                                                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
