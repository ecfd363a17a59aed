#pragma once

#include "app/ProjectDate.h"
#include "platform/CodePage.h"
#include "platform/ConversionError.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <bitset>
#include <optional>

// The project file (*.ZUZ): one analysis window's texts, one item per line, in the edition's
// code page. Pure conversion between bytes and a plain struct; the windows copy the struct's
// texts to and from their controls.
namespace ProjectFile {

enum class Type { Operational = 0, Planning = 1 };

// Every item of the file, named after the control that holds it. Listed in the order of the
// planning layout; the operational layout uses a subset (see fields()).
enum class Field {
    panel_title,
    edt_anaman,
    edt_compan,
    DateTimePicker,
    edt_anatime,
    edt_FD,
    edt_OD,
    edt_jurisdict,
    edt_anayear,
    edt_prodescript,
    radgro_type,
    edt_lannum,
    edt_width,
    edt_shoulder,
    cbo_lev,
    edt_adt,
    edt_K,
    edt_D,
    edt_flow,
    edt_PHF,
    edt_p15flow,
    edt_heavy,
    edt_pcu,
    edt_fwidth,
    edt_carrate,
    edt_fhv,
    lab_msf,
    lab_frateshow,
    lab_inner,
    lab_frashow,
    lab_denshow,
    lab_levshow,
    lab_avsshow,
    lab_lanN,
    lab_langive,
    lab_occshow,
    lab_un,
};
inline constexpr int FieldCount = int(Field::lab_un) + 1;

// The texts of one analysis window. Members that the operational layout does not hold
// (radgro_type, cbo_lev, edt_adt, edt_K, edt_D, lab_msf, lab_lanN, lab_langive, lab_un) are
// ignored when writing type 0.
struct Project {
    Type type = Type::Operational;

    QString panel_title; // the caption of the title panel
    QString edt_anaman;
    QString edt_compan;
    QDate DateTimePicker; // must be valid when written
    QString edt_anatime;
    QString edt_FD;
    QString edt_OD;
    QString edt_jurisdict;
    QString edt_anayear;
    QString edt_prodescript;

    int radgro_type = 0; // 0 planning, any other index design (written as "1")
    int cbo_lev = 2;     // design level of service, 0 = A ... 5 = F

    QString edt_lannum;
    QString edt_width;
    QString edt_shoulder;
    QString edt_adt;
    QString edt_K;
    QString edt_D;
    QString edt_flow;
    QString edt_PHF;
    QString edt_p15flow;
    QString edt_heavy;
    QString edt_pcu;
    QString edt_fwidth;
    QString edt_carrate;
    QString edt_fhv;

    // Result label captions.
    QString lab_msf;
    QString lab_frateshow;
    QString lab_inner;
    QString lab_frashow;
    QString lab_denshow;
    QString lab_levshow;
    QString lab_avsshow;
    QString lab_lanN;
    QString lab_langive;
    QString lab_occshow;
    QString lab_un;
};

// The fields a layout holds, in file order.
QList<Field> fields(Type type);
// The control's object name ("edt_anaman").
QString objectName(Field field);
// The control's label as the user sees it, in the running edition's language.
QString label(Field field);
// The text member of a field; nullptr for DateTimePicker, radgro_type and cbo_lev.
QString *text(Project &project, Field field);
const QString *text(const Project &project, Field field);

// How dates are read, and the code page of the bytes.
struct Format {
    // The user's short date format: older files hold dates in its order (parseDate).
    QString shortDate = systemShortDateFormat();
    CodePage::Page page = CodePage::current();

    static QString systemShortDateFormat();
};

struct WriteError {
    Field field;
    QString character; // the first character the file cannot hold; two blanks in a value
    // A message for the user that names the field.
    QString message() const;
};

struct WriteResult {
    QByteArray bytes;
    std::optional<WriteError> error; // nothing written when set
    bool ok() const { return !error; }
};

// The file's bytes: every line ends with CR LF.
WriteResult write(const Project &project, const Format &format = Format());

struct ReadResult {
    Project project;
    // The fields found in the file; the others keep the window's defaults. A file that ends
    // early or a numeric line with fewer values leaves the missing fields unread.
    std::bitset<FieldCount> found;
    // Planning: the note is shown when its line was present and not "???".
    bool noteShown = false;
    // Set when the date line did not convert: reading stopped there and only the fields
    // before it are filled.
    std::optional<ConversionError> error;

    bool has(Field field) const { return found.test(std::size_t(field)); }
};

// Reads a file's bytes; lines may end with CR LF or LF alone. Never fails beyond the date.
ReadResult read(const QByteArray &bytes, const Format &format = Format());

// Project files hold a few hundred bytes; anything far larger is no project file.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;

struct LoadResult {
    enum class Status { Ok, CannotOpen, NotAFile, TooLarge, NoAnswer } status = Status::Ok;
    QByteArray bytes;
    // The message for NotAFile, TooLarge and NoAnswer, naming the path; empty otherwise (the
    // callers word a file that cannot be opened themselves).
    QString message;
};
// A project file's bytes. A folder, FIFO or device, or a file larger than MaxFileBytes, is
// refused before it is opened: opening a FIFO would wait for a writer. The file is read on a
// thread of its own: one that does not answer within a moment (on a share that went away) is
// refused as NoAnswer, and the caller goes on.
LoadResult load(const QString &path);

// An up-down position restored from a value: the value times scale, rounded up, computed
// exactly on the decimal text ("0.55" x 100 gives 55). None when the text is no plain
// decimal number.
std::optional<int> upDownPosition(const QString &text, int scale);

struct UpDownLink {
    Field field;
    const char *upDown; // the up-down's object name
    int scale;
};
// The up-downs restored from a layout's values, in file order.
QList<UpDownLink> upDownLinks(Type type);

// The chart arguments after opening: the number in lab_inner's caption and the whole
// number in edt_lannum's text. Throw ConversionError when they do not convert ("inf" and
// "nan" included); chartFlow throws std::overflow_error for a flow beyond a single.
double chartFlow(const QString &lab_inner);
int chartLanes(const QString &edt_lannum);

// Writes the bytes to path through a temporary file that replaces the old one only once
// all is written, so a failed save keeps the previous file. Returns an error text for the
// user, empty on success.
QString saveProjectFile(const QString &path, const QByteArray &bytes);

} // namespace ProjectFile
