/*
 * Shows a folder tree and the files in it for the analysis windows' file panel. The drive box
 * sends a root path when the user picks a drive. The folder list rebuilds itself when a row is
 * activated and passes the new path on. The file list rereads its folder whenever the folder or
 * the mask changes. The filter box turns a "description|mask" string into items and reports the
 * chosen mask.
 */
#include "analysis/AnalysisFormFilePanel.h"

#include <QDir>
#include <QFileInfo>

TFileListBox::TFileListBox(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TFileListBox::setDirectory(const QString &folder) {
    folder_ = QDir(folder).absolutePath();
    update();
}

void TFileListBox::setMask(const QString &mask) {
    mask_ = mask;
    update();
}

void TFileListBox::update() {
    clear();
    // With no folder set, the list stays empty, so a mask set before any folder reads nothing.
    if (folder_.isEmpty())
        return;
    QStringList filters;
    for (const QString &m : mask_.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        // "*.*" means every file, with or without an extension.
        filters << (m.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : m.trimmed());
    QDir dir(folder_);
    dir.setNameFilters(filters);
    // Hidden and system files are listed too; sub-folders are left out because QDir::Dirs is not
    // in the filter.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
}

QString TFileListBox::FileName() const {
    const QListWidgetItem *item = currentItem();
    // A current row that is no longer selected counts as no file.
    if (!item || !item->isSelected())
        return {};
    return QDir(folder_).filePath(item->text());
}

bool TFileListBox::selectFile(const QString &name) {
    const auto found = findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    setCurrentItem(found.constFirst());
    found.constFirst()->setSelected(true);
    return true;
}

TDirectoryListBox::TDirectoryListBox(QWidget *parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        setDirectory(item->data(Qt::UserRole).toString());
        emit directoryChanged(folder_);
    });
}

void TDirectoryListBox::setDirectory(const QString &folder) {
    folder_ = QDir(folder).absolutePath();
    clear();
    // The folder's ancestors from the root down, then its sub-folders, indented as a tree.
    QStringList chain;
    // The loop climbs with cdUp until it reaches the root. For example, "/home/a" gives "/",
    // "/home" and "/home/a" at depths 0, 1 and 2, and its sub-folders are indented six spaces.
    for (QDir d(folder_);;) {
        chain.prepend(d.absolutePath());
        if (!d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &path : chain) {
        // A root has no file name, so its whole path is shown instead.
        const QString name =
            QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, path);
        if (path == folder_)
            setCurrentItem(item);
        ++depth;
    }
    const QDir dir(folder_);
    for (const QString &sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, this);
        item->setData(Qt::UserRole, dir.filePath(sub));
    }
}

TDriveComboBox::TDriveComboBox(QWidget *parent) : QComboBox(parent) {
    for (const QFileInfo &drive : QDir::drives())
        addItem(drive.absolutePath());
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit driveChanged(itemText(index)); });
}

TFilterComboBox::TFilterComboBox(QWidget *parent) : QComboBox(parent) {
    setEditable(false);
    // clear() and the first addItem in setFilter may emit this signal, the first time with an
    // empty mask.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit maskChanged(Mask()); });
}

void TFilterComboBox::setFilter(const QString &filter) {
    clear();
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Items are read in pairs, so a final description without a mask is dropped. For example,
    // "Zuz|*.zuz|All|*.*" gives two items, each holding its mask as data.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        addItem(parts.at(i), parts.at(i + 1));
}

QString TFilterComboBox::Mask() const {
    return currentData().toString();
}
