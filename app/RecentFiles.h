#pragma once

#include "app/FileLookup.h"
#include "platform/CodePage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The recent-files list: up to ten project paths, newest file first, kept across runs in
// "CVFfile.ini" in the working folder. Pure logic; the main window shows the menu items.
namespace RecentList {

inline constexpr int MaxEntries = 10;
inline constexpr int MaxPathBytes = 254; // in the edition's code page
// Far more than ten entries take: a larger list file is refused unread.
inline constexpr qint64 MaxFileBytes = 64 * 1024;

QString fileName(); // "CVFfile.ini"

// A file's last modification time, or none when it cannot be read.
using StampOf = std::function<std::optional<QDateTime>(const QString &path)>;
using ExistsFn = std::function<bool(const QString &path)>;
// What the file system says of each of the paths, in order (FileLookup::lookUp: a path that
// does not answer within a moment has no answer).
using LookupFn = std::function<QList<FileLookup::Facts>(const QStringList &paths)>;

// The entries of a list file's bytes: words separated by blanks, tabs and line breaks; an
// entry runs up to a word ending in "?", the list ends at a word ending in "??" or at the
// end. Runs of white space inside a path come back as one blank. At most ten entries; an
// entry that does not fit MaxPathBytes is left out.
QStringList parse(const QByteArray &bytes, CodePage::Page page = CodePage::current());

// Which entries a write keeps.
enum class Rule {
    NonEmpty,     // every entry (File > Exit)
    ExistingFile, // entries whose files exist (closing the main window)
};

// The bytes of a list file: each kept entry followed by "?", the last by "??", a line break
// (CR LF) before each entry except the table's entry 0. Empty when no entry is kept. exists
// is asked under Rule::ExistingFile only.
QByteArray format(const QStringList &entries, Rule rule, const ExistsFn &exists = {},
                  CodePage::Page page = CodePage::current());

// Newest file first by modification time in two-second steps; equal stamps keep their
// order; entries without a stamp go last.
void sortNewestFirst(QStringList &entries, const StampOf &stampOf);

// True when the path can be stored in the list: not empty, within MaxPathBytes and held
// by the code page.
bool canStore(const QString &path, CodePage::Page page = CodePage::current());

// True when the path can be stored and the list file gives it back as it stands, wherever
// it stands in the list: its words (split at single blanks) are not empty but the last, do
// not end in "?" and hold no other white space. "/u/why? not/a.ZUZ" would come back as two
// entries, "/u/my  work/a.ZUZ" with one blank.
bool canHold(const QString &path, CodePage::Page page = CodePage::current());

// A path that names a project file: its extension (from the last "." of its file name) is
// exactly ".ZUZ".
bool isProjectPath(const QString &path);

// The caption of the history item at menu position k (0-based): the digit k and the path.
// Menus that read "&" as a mnemonic must double it before showing.
QString caption(int k, const QString &path);

// The error shown when a history item does not name a project file.
QString notProjectText();
QString notProjectCaption();

struct HistoryItem {
    QString caption;
    int entry; // the table entry the item opens
};

// The history items File_history1.. (in order) and whether File_line3 shows. Items beyond
// the list are hidden.
struct HistoryMenu {
    QList<HistoryItem> items;
    bool line3Visible = false;
};

// Start-up: one item per entry.
HistoryMenu fillMenu(const QStringList &entries);
// After a path was added: items only for entries whose files exist, numbered without gaps.
HistoryMenu rebuildMenu(const QStringList &entries, const ExistsFn &exists);

} // namespace RecentList

// The main window's table of recent files with the path of its list file.
class RecentFileList {
public:
    enum class AddResult {
        Added,
        AlreadyListed, // same path byte for byte: nothing changes
        NotStorable,   // see RecentList::canHold: nothing changes
    };

    // The entries' files are looked up through lookUp, all at once (by default
    // FileLookup::lookUp). A file that does not answer (on a share that went away) is sorted
    // as one without a time, is listed in the menu and is kept by the write of existing
    // files: it is not known to be missing.
    explicit RecentFileList(RecentList::LookupFn lookUp = {});

    // Entries 0.. without gaps, at most ten.
    const QStringList &entries() const { return entries_; }
    // The list file found at start-up; empty when there was none (then nothing is written).
    const QString &listPath() const { return listPath_; }

    // Reads the list file of a folder. A missing file leaves the table and listPath empty, and
    // so does a folder, FIFO or device of that name, or a file above MaxFileBytes: these are
    // refused before they are opened, and the error text for the user says why. The text is
    // empty otherwise.
    QString read(const QString &folder);
    // Sorts the table newest file first.
    void sort();
    // Adds a path: into the first free entry, or over entry 9 when full; then sorts. The
    // caller rebuilds the menu after Added.
    AddResult add(const QString &path);
    // Writes the table to listPath when that file still exists. Returns an error text for
    // the user, empty on success or when nothing is to be written.
    QString write(RecentList::Rule rule) const;

    RecentList::HistoryMenu fillMenu() const { return RecentList::fillMenu(entries_); }
    RecentList::HistoryMenu rebuildMenu() const;
    // The path a history item opens (item 0 is File_history1); empty when none.
    QString pathOf(const RecentList::HistoryMenu &menu, int item) const;

private:
    QStringList entries_;
    QString listPath_;
    // Whether each entry's file exists or did not answer.
    RecentList::ExistsFn mayExist() const;

    RecentList::LookupFn lookUp_;
};
