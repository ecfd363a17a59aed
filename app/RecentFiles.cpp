#include "app/RecentFiles.h"

#include "platform/SaveFile.h"
#include "platform/SmallFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace RecentList {
namespace {

// Written only between entries; parse reads it back as ordinary white space.
const QByteArray LineBreak = QByteArrayLiteral("\r\n");

// The white space of C's isspace, the separators of the list file's words.
bool isBlank(QChar c) {
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
        return true;
    default:
        return false;
    }
}

// Splits at every blank character and drops empty words, so leading, trailing and repeated blanks
// leave no trace: "a  b" gives "a" and "b".
QStringList words(const QString &text) {
    QStringList out;
    QString word;
    for (QChar c : text) {
        if (isBlank(c)) {
            if (!word.isEmpty())
                out << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        out << word;
    return out;
}

// The file's time as the packed local stamp sorts it: to the even second.
qint64 sortKey(const QDateTime &stamp) {
    // Converted to local time first, so the key follows the local calendar day.
    const QDateTime local = stamp.toLocalTime();
    const qint64 seconds = local.time().msecsSinceStartOfDay() / 1000;
    // Julian day times seconds per day plus the seconds rounded down to even: 13:00:04 and
    // 13:00:05 both give 46804 seconds, 13:00:06 gives 46806.
    return local.date().toJulianDay() * 86400 + seconds / 2 * 2;
}

} // namespace

QString fileName() {
    return QStringLiteral("CVFfile.ini");
}

QStringList parse(const QByteArray &bytes, CodePage::Page page) {
    QStringList entries;
    QStringList pending;
    int read = 0;
    // Words gather in pending until one ends in "?"; joined by single blanks they form one entry,
    // so a path whose two words were separated by a line break comes back with one blank.
    for (const QString &word : words(CodePage::decode(bytes, page))) {
        pending << word;
        if (!word.endsWith(QLatin1Char('?')))
            continue;
        const bool last = word.endsWith(QStringLiteral("??"));
        QString path = pending.join(QLatin1Char(' '));
        path.chop(last ? 2 : 1);
        pending.clear();
        // read counts every entry parsed, including those left out, so the tenth entry stops the
        // loop even when an earlier one was dropped.
        ++read;
        // An entry that cannot be held (too long, or nothing but the mark) is left out.
        if (canStore(path, page))
            entries << path;
        if (last || read == MaxEntries)
            break;
    }
    return entries;
}

QByteArray format(const QStringList &entries, Rule rule, const ExistsFn &exists,
                  CodePage::Page page) {
    // Table indexes are kept rather than paths, so the line-break rule and the final mark can look
    // at table positions.
    QList<int> kept;
    for (int i = 0; i < entries.size() && i < MaxEntries; ++i) {
        if (entries.at(i).isEmpty())
            continue;
        if (rule == Rule::ExistingFile && !exists(entries.at(i)))
            continue;
        kept << i;
    }
    QByteArray out;
    for (int i : kept) {
        QByteArray path;
        CodePage::encode(entries.at(i), page, path); // entries are checked when added
        // The break is skipped only for table index 0, not for the first kept entry: when entry 0
        // is dropped the output starts with CR LF, which parse reads as white space.
        if (i != 0)
            out += LineBreak;
        out += path + (i == kept.last() ? "??" : "?");
    }
    return out;
}

void sortNewestFirst(QStringList &entries, const StampOf &stampOf) {
    // Each path is paired with its key once, so stampOf is called exactly once per entry.
    struct Keyed {
        QString path;
        std::optional<qint64> key;
    };
    QList<Keyed> keyed;
    for (const QString &path : entries) {
        const auto stamp = stampOf(path);
        keyed.append({path, stamp ? std::optional<qint64>(sortKey(*stamp)) : std::nullopt});
    }
    // Keyed entries come before unkeyed ones and keys sort descending; two unkeyed entries compare
    // equal, and stable_sort keeps such ties, like equal keys, in their earlier order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (!a.key || !b.key)
            return a.key.has_value() && !b.key.has_value();
        return *a.key > *b.key;
    });
    // Written back in place, so the list's size never changes.
    for (qsizetype i = 0; i < keyed.size(); ++i)
        entries[i] = keyed.at(i).path;
}

bool canStore(const QString &path, CodePage::Page page) {
    QByteArray bytes;
    // encode reports whether the code page holds every character; the byte limit applies to the
    // encoded bytes, not to the character count.
    return !path.isEmpty() && CodePage::encode(path, page, bytes) && bytes.size() <= MaxPathBytes;
}

bool canHold(const QString &path, CodePage::Page page) {
    if (!canStore(path, page))
        return false;
    // With "a  b" the pieces are "a", "" and "b", and the empty middle piece refuses the path; "a
    // " gives "a" and "" and passes.
    const QStringList pieces = path.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        // A leading blank is lost and a run of blanks comes back as one; a trailing blank
        // comes back before the mark.
        if (piece.isEmpty() && i + 1 < pieces.size())
            return false;
        // A piece ending in "?" would end the entry early on reading, and a tab or line break
        // inside a piece would be read back as a separator.
        if (piece.endsWith(QLatin1Char('?')) || std::any_of(piece.begin(), piece.end(), isBlank))
            return false;
    }
    return true;
}

bool isProjectPath(const QString &path) {
    // Both separators count, so Windows and Unix paths alike keep the extension within the file
    // name: in "dir.ZUZ/file" the dot lies before the slash and the test fails.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // A path without a dot gives -1, which is never greater than slash; the comparison is
    // case-sensitive, so ".zuz" does not match.
    return dot > slash && path.mid(dot) == QStringLiteral(".ZUZ");
}

QString caption(int k, const QString &path) {
    // No separator between number and path: menu position 3 with "C:\a.ZUZ" reads "3C:\a.ZUZ".
    return QString::number(k) + path;
}

QString notProjectText() {
    return QCoreApplication::translate("RecentFiles", "檔案格式錯誤或找不到檔案，無法開啟");
}

QString notProjectCaption() {
    return QCoreApplication::translate("RecentFiles", "錯誤訊息視窗");
}

HistoryMenu fillMenu(const QStringList &entries) {
    HistoryMenu menu;
    // Caps at MaxEntries even when handed a longer list.
    const int n = int(std::min<qsizetype>(entries.size(), MaxEntries));
    for (int i = 0; i < n; ++i)
        menu.items.append({caption(i, entries.at(i)), i});
    menu.line3Visible = n > 0;
    return menu;
}

HistoryMenu rebuildMenu(const QStringList &entries, const ExistsFn &exists) {
    HistoryMenu menu;
    const int n = int(std::min<qsizetype>(entries.size(), MaxEntries));
    for (int i = 0; i < n; ++i) {
        // Captions count shown items, not table indexes: when entry 1 is missing, entry 2 is
        // captioned with 1 while its item still records entry 2.
        if (exists(entries.at(i)))
            menu.items.append({caption(int(menu.items.size()), entries.at(i)), i});
    }
    // The separator shows once the list holds a path, even when none of the files exists.
    menu.line3Visible = n > 0;
    return menu;
}

} // namespace RecentList

// An empty lookup function falls back to FileLookup::lookUp.
RecentFileList::RecentFileList(RecentList::LookupFn lookUp)
    : lookUp_(lookUp ? std::move(lookUp)
                     : [](const QStringList &paths) { return FileLookup::lookUp(paths); }) {}

RecentList::ExistsFn RecentFileList::mayExist() const {
    // One lookup for the whole table; facts match entries by position, and entries beyond the
    // facts returned count as missing.
    const QList<FileLookup::Facts> facts = lookUp_(entries_);
    QSet<QString> found;
    for (qsizetype i = 0; i < entries_.size() && i < facts.size(); ++i) {
        // An entry whose lookup gave no answer counts as present.
        if (!facts.at(i).answered || facts.at(i).isFile)
            found.insert(entries_.at(i));
    }
    // The set is captured by value, so later changes to the table do not affect the returned
    // function.
    return [found](const QString &path) { return found.contains(path); };
}

RecentList::HistoryMenu RecentFileList::rebuildMenu() const {
    return RecentList::rebuildMenu(entries_, mayExist());
}

QString RecentFileList::read(const QString &folder) {
    // Both are cleared first, so a refused or missing file leaves nothing from an earlier read.
    entries_.clear();
    listPath_.clear();
    const QString path = QDir(folder).absoluteFilePath(RecentList::fileName());
    // A list that cannot be read is not taken on, so it is never overwritten either.
    const SmallFile::Result file = SmallFile::read(path, RecentList::MaxFileBytes);
    switch (file.status) {
    case SmallFile::Status::Ok:
        // Parsed in the current code page, parse's default.
        entries_ = RecentList::parse(file.bytes);
        listPath_ = path;
        return {};
    case SmallFile::Status::Missing:
    case SmallFile::Status::CannotOpen:
        return {};
    case SmallFile::Status::NotAFile:
        return QCoreApplication::translate("RecentFiles",
                                           "最近使用的檔案清單 %1 不是一般檔案（可能是資料夾、"
                                           "管道或裝置），未讀取。")
            .arg(QDir::toNativeSeparators(path));
    case SmallFile::Status::TooLarge:
        // A file that is too large gets the size message after the switch.
        break;
    }
    return QCoreApplication::translate("RecentFiles",
                                       "最近使用的檔案清單 %1 大於 64 KB，不是檔案清單，未讀取。")
        .arg(QDir::toNativeSeparators(path));
}

void RecentFileList::sort() {
    // An invalid modification time means no stamp, and that entry sorts last.
    const QList<FileLookup::Facts> facts = lookUp_(entries_);
    QHash<QString, QDateTime> stamps;
    for (qsizetype i = 0; i < entries_.size() && i < facts.size(); ++i) {
        if (facts.at(i).modified.isValid())
            stamps.insert(entries_.at(i), facts.at(i).modified);
    }
    RecentList::sortNewestFirst(entries_, [&stamps](const QString &path) {
        return stamps.contains(path) ? std::optional<QDateTime>(stamps.value(path)) : std::nullopt;
    });
}

RecentFileList::AddResult RecentFileList::add(const QString &path) {
    // Compared exactly, so a path that differs only in case or separators is added as a new entry.
    if (entries_.contains(path))
        return AddResult::AlreadyListed;
    if (!RecentList::canHold(path))
        return AddResult::NotStorable;
    // When full, the last slot is overwritten; with the table sorted newest first, that is the
    // entry with the oldest stamp or none.
    if (entries_.size() < RecentList::MaxEntries)
        entries_.append(path);
    else
        entries_[RecentList::MaxEntries - 1] = path;
    // The new path then takes its place by its file's time, not necessarily at the top.
    sort();
    return AddResult::Added;
}

QString RecentFileList::write(RecentList::Rule rule) const {
    // Nothing is written unless read accepted a list file and that path is still a regular file.
    if (listPath_.isEmpty() || !QFileInfo(listPath_).isFile())
        return {};
    const RecentList::ExistsFn exists =
        rule == RecentList::Rule::ExistingFile ? mayExist() : RecentList::ExistsFn();
    const QString reason = SaveFile::write(listPath_, RecentList::format(entries_, rule, exists),
                                           SaveFile::InPlace::WhenFolderReadOnly);
    // An empty reason from SaveFile means the write succeeded.
    if (reason.isEmpty())
        return {};
    return QCoreApplication::translate("RecentFiles", "無法寫入最近使用的檔案清單 %1：%2")
        .arg(QDir::toNativeSeparators(listPath_), reason);
}

QString RecentFileList::pathOf(const RecentList::HistoryMenu &menu, int item) const {
    // An item outside the menu gives an empty path, and entries_.value also gives an empty path if
    // the recorded entry is past the table's end.
    if (item < 0 || item >= menu.items.size())
        return {};
    return entries_.value(menu.items.at(item).entry);
}
