/*
 * Converts a Project to and from the line-based bytes of a project file, and supplies the helpers
 * around opening, saving, restoring up-downs and drawing the chart. layout() builds the ordered
 * lines for a type, and both write() and read() walk that same list, so the two always agree on
 * which line holds which field. write() turns each field into text by its line kind, checks it
 * against the code page and the separator, and encodes only after every piece has passed. read()
 * decodes and splits the lines, picks the layout from the type line, then fills the struct and
 * marks each field it finds. The Fields table maps each Field to its object name, label and
 * Project member by enum value.
 */
#include "app/ProjectFile.h"

#include "app/FileLookup.h"
#include "platform/SaveFile.h"
#include "platform/SmallFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <cmath>
#include <stdexcept>

namespace ProjectFile {
namespace {

const QString Empty = QStringLiteral("???");
// Joins the parts of a line; read() splits Values lines on it, and WriteError::message() compares
// against it to tell the two-blank error apart.
const QString Separator = QStringLiteral("  ");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// member is null for the fields that are not held as QString (the date, the choice and the level);
// text() then returns nullptr.
struct FieldInfo {
    const char *objectName;
    const char *label;
    QString Project::*member;
};

// One row per Field, in the enum's order. Labels are the window's own captions.
const FieldInfo Fields[FieldCount] = {
    {"panel_title", QT_TRANSLATE_NOOP("ProjectFile", "專案標題"), &Project::panel_title},
    {"edt_anaman", QT_TRANSLATE_NOOP("ProjectFile", "分析人員"), &Project::edt_anaman},
    {"edt_compan", QT_TRANSLATE_NOOP("ProjectFile", "機關/公司"), &Project::edt_compan},
    {"DateTimePicker", QT_TRANSLATE_NOOP("ProjectFile", "時間"), nullptr},
    {"edt_anatime", QT_TRANSLATE_NOOP("ProjectFile", "分析時段"), &Project::edt_anatime},
    {"edt_FD", QT_TRANSLATE_NOOP("ProjectFile", "路線/方向"), &Project::edt_FD},
    {"edt_OD", QT_TRANSLATE_NOOP("ProjectFile", "起／迄"), &Project::edt_OD},
    {"edt_jurisdict", QT_TRANSLATE_NOOP("ProjectFile", "業主"), &Project::edt_jurisdict},
    {"edt_anayear", QT_TRANSLATE_NOOP("ProjectFile", "分析年期"), &Project::edt_anayear},
    {"edt_prodescript", QT_TRANSLATE_NOOP("ProjectFile", "計畫概述"), &Project::edt_prodescript},
    {"radgro_type", QT_TRANSLATE_NOOP("ProjectFile", "選擇型態"), nullptr},
    {"edt_lannum", QT_TRANSLATE_NOOP("ProjectFile", "單向車道數(N)"), &Project::edt_lannum},
    {"edt_width", QT_TRANSLATE_NOOP("ProjectFile", "車道寬"), &Project::edt_width},
    {"edt_shoulder", QT_TRANSLATE_NOOP("ProjectFile", "路肩寬"), &Project::edt_shoulder},
    {"cbo_lev", QT_TRANSLATE_NOOP("ProjectFile", "設計服務水準"), nullptr},
    {"edt_adt", QT_TRANSLATE_NOOP("ProjectFile", "雙向年平均日流量(ADT)"), &Project::edt_adt},
    {"edt_K", QT_TRANSLATE_NOOP("ProjectFile", "設計小時流量係數(K)"), &Project::edt_K},
    {"edt_D", QT_TRANSLATE_NOOP("ProjectFile", "流量方向分佈係數(D)"), &Project::edt_D},
    {"edt_flow", QT_TRANSLATE_NOOP("ProjectFile", "單向尖峰小時需求流率(Q)"), &Project::edt_flow},
    {"edt_PHF", QT_TRANSLATE_NOOP("ProjectFile", "尖峰小時係數(PHF)"), &Project::edt_PHF},
    {"edt_p15flow", QT_TRANSLATE_NOOP("ProjectFile", "尖峰15分鐘流率(q)"), &Project::edt_p15flow},
    {"edt_heavy", QT_TRANSLATE_NOOP("ProjectFile", "大車比例(Pt)"), &Project::edt_heavy},
    {"edt_pcu", QT_TRANSLATE_NOOP("ProjectFile", "大車之小客車當量(E)"), &Project::edt_pcu},
    {"edt_fwidth", QT_TRANSLATE_NOOP("ProjectFile", "車道寬與路肩寬調整因素(fw)"),
     &Project::edt_fwidth},
    {"edt_carrate", QT_TRANSLATE_NOOP("ProjectFile", "車輛使用內車道流率比例(r)"),
     &Project::edt_carrate},
    {"edt_fhv", QT_TRANSLATE_NOOP("ProjectFile", "重車調整因素(fhv)"), &Project::edt_fhv},
    {"lab_msf", QT_TRANSLATE_NOOP("ProjectFile", "內車道建議服務流率"), &Project::lab_msf},
    {"lab_frateshow", QT_TRANSLATE_NOOP("ProjectFile", "需求流率(q)"), &Project::lab_frateshow},
    {"lab_inner", QT_TRANSLATE_NOOP("ProjectFile", "基本狀況下內車道之當量需求流率(qb)"),
     &Project::lab_inner},
    {"lab_frashow", QT_TRANSLATE_NOOP("ProjectFile", "內車道需求流率(qb)"), &Project::lab_frashow},
    {"lab_denshow", QT_TRANSLATE_NOOP("ProjectFile", "密度(D)"), &Project::lab_denshow},
    {"lab_levshow", QT_TRANSLATE_NOOP("ProjectFile", "服務水準(LOS)"), &Project::lab_levshow},
    {"lab_avsshow", QT_TRANSLATE_NOOP("ProjectFile", "平均行車速率(S)"), &Project::lab_avsshow},
    {"lab_lanN", QT_TRANSLATE_NOOP("ProjectFile", "設計車道數(N)"), &Project::lab_lanN},
    {"lab_langive", QT_TRANSLATE_NOOP("ProjectFile", "建議車道數(N)"), &Project::lab_langive},
    {"lab_occshow", QT_TRANSLATE_NOOP("ProjectFile", "佔有率(K)"), &Project::lab_occshow},
    {"lab_un", QT_TRANSLATE_NOOP("ProjectFile", "分析說明"), &Project::lab_un},
};

// What one line of the file holds.
enum class Kind {
    Title,  // the text exactly as it stands, empty included
    Text,   // an optional text: "???" when empty
    Date,   // the analysis date
    Values, // two or three edit texts separated by two blanks
    Choice, // planning "0" or design "1"
    Level,  // the design level's index and two blanks
};

// A Values line holds two or three fields joined by Separator; every other kind holds exactly one
// field.
struct Line {
    Kind kind;
    QList<Field> fields;
};

using F = Field;

// The lines after the type line.
QList<Line> layout(Type type) {
    // The ten description lines are shared by both types. Operational adds 4 Values lines and 7
    // results, 21 lines after the type line; planning adds 7 lines and 11 results, 28 lines after
    // the type line.
    QList<Line> lines = {
        {Kind::Title, {F::panel_title}}, {Kind::Text, {F::edt_anaman}},
        {Kind::Text, {F::edt_compan}},   {Kind::Date, {F::DateTimePicker}},
        {Kind::Text, {F::edt_anatime}},  {Kind::Text, {F::edt_FD}},
        {Kind::Text, {F::edt_OD}},       {Kind::Text, {F::edt_jurisdict}},
        {Kind::Text, {F::edt_anayear}},  {Kind::Text, {F::edt_prodescript}},
    };
    const Line geometry{Kind::Values, {F::edt_lannum, F::edt_width, F::edt_shoulder}};
    const Line flow{Kind::Values, {F::edt_flow, F::edt_PHF, F::edt_p15flow}};
    const Line heavy{Kind::Values, {F::edt_heavy, F::edt_pcu, F::edt_fwidth}};
    const Line share{Kind::Values, {F::edt_carrate, F::edt_fhv}};
    auto results = [&lines](std::initializer_list<Field> fs) {
        for (Field f : fs)
            lines.append({Kind::Text, {f}});
    };
    // Every type other than Operational gets the planning layout.
    if (type == Type::Operational) {
        lines << geometry << flow << heavy << share;
        results({F::lab_frateshow, F::lab_inner, F::lab_frashow, F::lab_denshow, F::lab_levshow,
                 F::lab_avsshow, F::lab_occshow});
    } else {
        lines << Line{Kind::Choice, {F::radgro_type}} << geometry << Line{Kind::Level, {F::cbo_lev}}
              << Line{Kind::Values, {F::edt_adt, F::edt_K, F::edt_D}} << flow << heavy << share;
        results({F::lab_msf, F::lab_frateshow, F::lab_inner, F::lab_frashow, F::lab_denshow,
                 F::lab_levshow, F::lab_avsshow, F::lab_lanN, F::lab_langive, F::lab_occshow,
                 F::lab_un});
    }
    return lines;
}

// Indexes the table by enum value, so the table's rows must stay in the enum's order.
const FieldInfo &info(Field field) {
    return Fields[int(field)];
}

// Returns the first character the line cannot hold: a CR or LF first, then the first one the code
// page cannot encode.
std::optional<WriteError> check(Field field, const QString &text, CodePage::Page page) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A line break inside a text would shift every following line.
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            return WriteError{field, text.mid(i, 1)};
    }
    QByteArray ignored;
    qsizetype bad = -1;
    if (CodePage::encode(text, page, ignored, &bad))
        return std::nullopt;
    // For a character outside the BMP, both halves of the surrogate pair are reported, so the
    // message shows the whole character.
    const qsizetype len = text.at(bad).isHighSurrogate() ? 2 : 1;
    return WriteError{field, text.mid(bad, len)};
}

// The whole trimmed line must be a number: " 1 " gives 1, while "1 x" sets ok to false.
int leadingNumber(const QString &line, bool *ok) {
    return line.trimmed().toInt(ok);
}

} // namespace

// A Values line adds two or three fields, so the list is longer than the layout.
QList<Field> fields(Type type) {
    QList<Field> out;
    for (const Line &line : layout(type))
        out += line.fields;
    return out;
}

QString objectName(Field field) {
    return QString::fromLatin1(info(field).objectName);
}

QString label(Field field) {
    return QCoreApplication::translate("ProjectFile", info(field).label);
}

// The pointer refers into project and is valid only as long as project is.
QString *text(Project &project, Field field) {
    const auto member = info(field).member;
    return member ? &(project.*member) : nullptr;
}

const QString *text(const Project &project, Field field) {
    const auto member = info(field).member;
    return member ? &(project.*member) : nullptr;
}

QString Format::systemShortDateFormat() {
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

// Two blanks are not a single character, so they get their own wording.
QString WriteError::message() const {
    if (character == Separator)
        return QCoreApplication::translate("ProjectFile",
                                           "「%1」欄位含有連續兩個空白，無法存入專案檔，"
                                           "請修改後再存檔。")
            .arg(label(field));
    QString shown = character;
    // Control characters and the blank are shown by code, since they would be invisible: a CR
    // gives "U+000d".
    if (shown.size() == 1 && shown.at(0).unicode() <= 0x20)
        shown = QStringLiteral("U+%1").arg(shown.at(0).unicode(), 4, 16, QLatin1Char('0'));
    return QCoreApplication::translate("ProjectFile", "「%1」欄位含有無法存入專案檔的字元「%2」，"
                                                      "請修改後再存檔。")
        .arg(label(field), shown);
}

// The type line is written first as the enum's number. The first bad piece ends the write with no
// bytes, so a partly built file is never returned.
WriteResult write(const Project &project, const Format &format) {
    QStringList lines;
    lines << QString::number(int(project.type));
    for (const Line &line : layout(project.type)) {
        QStringList parts;
        for (Field f : line.fields) {
            QString piece;
            switch (line.kind) {
            case Kind::Title:
            case Kind::Values:
                piece = *text(project, f);
                break;
            case Kind::Text:
                piece = text(project, f)->isEmpty() ? Empty : *text(project, f);
                break;
            case Kind::Date:
                piece = writeDate(project.DateTimePicker);
                break;
            case Kind::Choice:
                // Any non-zero index is written as "1".
                piece = project.radgro_type == 0 ? QStringLiteral("0") : QStringLiteral("1");
                break;
            case Kind::Level:
                // The index is followed by two blanks, e.g. level 2 gives "2  "; read() trims them
                // off through leadingNumber.
                piece = QString::number(project.cbo_lev) + Separator;
                break;
            }
            if (auto error = check(f, piece, format.page))
                return {{}, error};
            // Two blanks inside a value would read back as a separator and shift the values.
            if (line.kind == Kind::Values && piece.contains(Separator))
                return {{}, WriteError{f, Separator}};
            parts << piece;
        }
        lines << parts.join(Separator);
    }
    WriteResult result;
    for (const QString &line : lines) {
        QByteArray encoded;
        CodePage::encode(line, format.page, encoded); // checked above
        result.bytes += encoded + LineEnd;
    }
    return result;
}

ReadResult read(const QByteArray &bytes, const Format &format) {
    ReadResult result;
    // The text is split on LF alone and the CR is then chopped from each line, so both CR LF and
    // LF endings read alike; a lone CR stays in the text.
    QStringList lines = CodePage::decode(bytes, format.page).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // after the last line end, or an empty file
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.isEmpty())
        return result;

    bool ok = false;
    const int type = leadingNumber(lines.first(), &ok);
    Project &p = result.project;
    // Only a type line that reads exactly 1 gives planning; a missing or garbled type line falls
    // back to operational.
    p.type = ok && type == 1 ? Type::Planning : Type::Operational;

    const QList<Line> lineLayout = layout(p.type);
    // Line i of the layout is file line i + 1, after the type line. Reading stops at whichever
    // runs out first, and extra lines are ignored.
    for (qsizetype i = 0; i < lineLayout.size() && i + 1 < lines.size(); ++i) {
        const Line &line = lineLayout.at(i);
        const QString &s = lines.at(i + 1);
        const Field first = line.fields.first();
        switch (line.kind) {
        case Kind::Title:
            *text(p, first) = s;
            break;
        case Kind::Text:
            *text(p, first) = s == Empty ? QString() : s;
            // noteShown is set only from the last planning line.
            if (first == Field::lab_un)
                result.noteShown = s != Empty;
            break;
        case Kind::Date:
            p.DateTimePicker = parseDate(s, format.shortDate);
            if (!p.DateTimePicker.isValid()) {
                // Fields read before the date stay filled and marked, and everything after it
                // keeps the window's defaults.
                result.error = ConversionError::notDate(s);
                return result;
            }
            break;
        case Kind::Values: {
            // "3  3.5  1.0" gives three values. Fewer values leave the remaining fields unmarked,
            // and extra values are dropped. The continue skips the single mark at the end, because
            // each value was marked here.
            const QStringList values = s.split(Separator);
            for (qsizetype v = 0; v < line.fields.size() && v < values.size(); ++v) {
                *text(p, line.fields.at(v)) = values.at(v);
                result.found.set(std::size_t(line.fields.at(v)));
            }
            continue;
        }
        case Kind::Choice: {
            const int choice = leadingNumber(s, &ok);
            if (!ok || (choice != 0 && choice != 1))
                continue; // the window keeps its default choice
            p.radgro_type = choice;
            break;
        }
        case Kind::Level: {
            // The trailing blanks written after the level are trimmed by leadingNumber.
            const int level = leadingNumber(s, &ok);
            if (!ok || level < 0 || level > 5)
                continue; // the window keeps its default level
            p.cbo_lev = level;
            break;
        }
        }
        result.found.set(std::size_t(first));
    }
    return result;
}

// refuse translates the marked source text at run time; QT_TRANSLATE_NOOP only marks it for
// extraction.
LoadResult load(const QString &path) {
    using Status = LoadResult::Status;
    const auto refuse = [&path](Status status, const char *text) {
        return LoadResult{
            status,
            {},
            QCoreApplication::translate("ProjectFile", text).arg(QDir::toNativeSeparators(path))};
    };
    std::optional<SmallFile::Result> answer = FileLookup::read(path, MaxFileBytes);
    // No answer from the lookup means the read did not finish, which is reported as NoAnswer.
    if (!answer)
        return refuse(
            Status::NoAnswer,
            QT_TRANSLATE_NOOP("ProjectFile", "%1 沒有回應（可能在已斷線的網路磁碟上），無法開啟"));
    SmallFile::Result &file = *answer;
    switch (file.status) {
    case SmallFile::Status::Ok:
        return {Status::Ok, std::move(file.bytes), {}};
    // A missing file and one that cannot be opened both return an empty message, which the caller
    // words itself.
    case SmallFile::Status::Missing:
    case SmallFile::Status::CannotOpen:
        return {Status::CannotOpen, {}, {}};
    case SmallFile::Status::NotAFile:
        return refuse(Status::NotAFile,
                      QT_TRANSLATE_NOOP("ProjectFile", "%1 不是一般檔案，無法開啟"));
    // Leaves the switch and reaches the TooLarge refusal below.
    case SmallFile::Status::TooLarge:
        break;
    }
    return refuse(Status::TooLarge,
                  QT_TRANSLATE_NOOP("ProjectFile", "%1 大於 1 MB，不是專案檔，無法開啟"));
}

std::optional<int> upDownPosition(const QString &text, int scale) {
    // Accepts digits only, with no sign or exponent. ".5" and "5." match, and a lone "." is
    // rejected just below.
    static const QRegularExpression decimal(QStringLiteral("^(\\d*)(?:\\.(\\d*))?$"));
    const auto m = decimal.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(1);
    const QString fraction = m.captured(2);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Stripping leading zeros makes the nine-digit limit count only significant digits, which
    // keeps whole times scale well inside qint64.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > 9)
        return std::nullopt;
    // Counts the zeros of scale, so scale must be a power of ten: 100 gives 2, 10 gives 1, and 1
    // gives 0.
    int digits = 0; // decimal places the scale moves into the whole part
    for (int s = scale; s > 1; s /= 10)
        ++digits;
    // An empty whole part converts to 0, so ".5" with scale 10 gives 0 + 5 = 5.
    qint64 value = whole.toLongLong() * scale;
    qint64 place = scale / 10;
    // "0.555" with scale 100 gives 5×10 + 5×1 = 55 here, and the third 5 then rounds it up to 56.
    // With scale 1, place starts at 0 and the loop does not run.
    for (int i = 0; i < digits; ++i, place /= 10) {
        if (i < fraction.size())
            value += (fraction.at(i).unicode() - '0') * place;
    }
    // Any further non-zero decimal rounds up.
    for (qsizetype i = digits; i < fraction.size(); ++i) {
        if (fraction.at(i) != QLatin1Char('0')) {
            ++value;
            break;
        }
    }
    // "999999999" with scale 100 exceeds int, so it gives no position.
    if (value > INT_MAX)
        return std::nullopt;
    return int(value);
}

QList<UpDownLink> upDownLinks(Type type) {
    QList<UpDownLink> links = {
        {F::edt_lannum, "UD_lannum", 1},
        {F::edt_width, "UD_width", 100},
        {F::edt_shoulder, "UD_shoulder", 100},
    };
    // K and D are linked only for planning, since only that layout holds them.
    if (type == Type::Planning)
        links << UpDownLink{F::edt_K, "UD_K", 100} << UpDownLink{F::edt_D, "UD_D", 100};
    links << UpDownLink{F::edt_PHF, "UD_PHF", 100} << UpDownLink{F::edt_heavy, "UD_heavy", 1}
          << UpDownLink{F::edt_pcu, "UD_pcu", 10} << UpDownLink{F::edt_carrate, "UD_carrate", 1};
    return links;
}

double chartFlow(const QString &lab_inner) {
    bool ok = false;
    // Uses the C locale, so the decimal point is read alike under every system locale; "1,5"
    // fails.
    const double qb = QLocale::c().toDouble(lab_inner.trimmed(), &ok);
    // "inf" and "nan" are no number here, as in every field (QLocale would take them).
    if (!ok || !std::isfinite(qb))
        throw ConversionError::notFloat(lab_inner);
    // The chart takes the flow as a single.
    if (!std::isfinite(static_cast<float>(qb)))
        throw std::overflow_error("Floating point overflow");
    return qb;
}

int chartLanes(const QString &edt_lannum) {
    bool ok = false;
    // Accepts whole numbers only: "2.0" throws.
    const int lanes = edt_lannum.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError::notInteger(edt_lannum);
    return lanes;
}

QString saveProjectFile(const QString &path, const QByteArray &bytes) {
    const QString reason = SaveFile::write(path, bytes, SaveFile::InPlace::WhenFolderReadOnly);
    // An empty reason from the save means it succeeded.
    if (reason.isEmpty())
        return {};
    return QCoreApplication::translate("ProjectFile", "無法儲存檔案 %1：%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace ProjectFile
