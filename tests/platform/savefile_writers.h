#pragma once

// The program's writers by name, for tst_savefile and its helper: each writes a file of a
// few hundred bytes (or more) through the code the program uses.
#include "analysis/HtmlReport.h"
#include "app/ProjectFile.h"
#include "app/RecentFiles.h"
#include "platform/Chart.h"

#include <QFileInfo>
#include <QStringList>

namespace SaveWriters {

inline QStringList names() {
    return {QStringLiteral("project"), QStringLiteral("recent"), QStringLiteral("report"),
            QStringLiteral("chart")};
}

// Writes path with the named writer; empty on success, else the message the program shows
// (the chart's: the reason it gives).
inline QString save(const QString &writer, const QString &path) {
    if (writer == QLatin1String("project"))
        return ProjectFile::saveProjectFile(path, QByteArray(700, 'p'));
    if (writer == QLatin1String("recent")) {
        // The list is written to the file it was read from: path names CVFfile.ini.
        // Every listed file is there, without a time.
        RecentFileList list([](const QStringList &paths) {
            return QList<FileLookup::Facts>(paths.size(), {true, true, {}});
        });
        list.read(QFileInfo(path).absolutePath());
        for (int i = 0; i < RecentList::MaxEntries; ++i)
            list.add(QStringLiteral("/data/projects/a_long_folder_name/case_%1.ZUZ").arg(i));
        return list.write(RecentList::Rule::NonEmpty);
    }
    if (writer == QLatin1String("report")) {
        QString error;
        HtmlReport::write(path, QString(700, QLatin1Char('r')), &error);
        return error;
    }
    Chart chart;
    chart.resize(400, 300);
    QString reason;
    if (!chart.saveToBitmapFile(path, &reason) && reason.isEmpty())
        reason = QStringLiteral("no picture");
    return reason;
}

} // namespace SaveWriters
