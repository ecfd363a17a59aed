#pragma once

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The driver's side of the benchmark: the processes it starts and the table it prints.
namespace Driver {

// Where the runtime folders (which hold the reports) are made.
QString runtimeParent();

// A fresh working folder with the default tables and pictures, its own runtime, temporary
// and data folders, for the processes the driver starts. The reports' pictures are also
// where the reports point, as in an installed program.
class Sandbox {
public:
    Sandbox();
    QString path(const QString &name) const;
    // The environment and working folder of a process; extra variables are set over the
    // driver's own.
    void prepare(QProcess &process, const QHash<QString, QString> &extra = {}) const;

private:
    QTemporaryDir dir_;
    QTemporaryDir runtime_;
};

// This program.
QString self();

// Runs a child to its end (in sandbox, or a fresh one) and reads its "key\tvalue" lines.
QHash<QString, double> results(const QString &program, const QStringList &arguments,
                               const QHash<QString, QString> &environment = {},
                               const Sandbox *sandbox = nullptr);

QString duration(double ms);
QString mebibytes(double kib);

// One line of the table: what, the Chinese and the English edition's figures, a note.
void line(const QString &what, const QString &zh, const QString &en, const QString &note = {});

// The load average over the last minute.
QString loadAverage();

} // namespace Driver
