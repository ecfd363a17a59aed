/*
 * Reads a project file's type line and its eighteen values as plain text. The bytes are decoded by
 * the code page and split into lines, with any trailing CR dropped. Each value is then taken from
 * the place a fixed table gives it, under one layout for type 0 and another for any other type.
 */
#include "comparison/CaseFile.h"

#include <QStringList>

namespace CaseFile {
namespace {

// Where value k stands: the line (1 = the type line) and, on a numeric line, the position
// of the value (-1: the whole line).
struct Place {
    int line;
    int value;
};

struct Item {
    const char *field;
    Place operational;
    Place planning;
};

const Item items[ValueCount] = {
    {"edt_lannum", {12, 0}, {13, 0}},    {"edt_width", {12, 1}, {13, 1}},
    {"edt_shoulder", {12, 2}, {13, 2}},  {"edt_flow", {13, 0}, {16, 0}},
    {"edt_PHF", {13, 1}, {16, 1}},       {"edt_p15flow", {13, 2}, {16, 2}},
    {"edt_heavy", {14, 0}, {17, 0}},     {"edt_pcu", {14, 1}, {17, 1}},
    {"edt_fwidth", {14, 2}, {17, 2}},    {"edt_carrate", {15, 0}, {18, 0}},
    {"edt_fhv", {15, 1}, {18, 1}},       {"lab_frateshow", {16, -1}, {20, -1}},
    {"lab_inner", {17, -1}, {21, -1}},   {"lab_frashow", {18, -1}, {22, -1}},
    {"lab_denshow", {19, -1}, {23, -1}}, {"lab_levshow", {20, -1}, {24, -1}},
    {"lab_avsshow", {21, -1}, {25, -1}}, {"lab_occshow", {22, -1}, {28, -1}},
};

const QString Separator = QStringLiteral("  ");

} // namespace

QString storedField(int k) {
    return QString::fromLatin1(items[k].field);
}

Case read(const QByteArray &bytes, CodePage::Page page) {
    QStringList lines = CodePage::decode(bytes, page).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    Case result;
    bool ok = false;
    // split always returns at least one string, so first() exists even for empty bytes; a type
    // line that fails toInt gives type 0.
    const int type = lines.first().trimmed().toInt(&ok);
    result.type = ok ? type : 0;
    for (int k = 0; k < ValueCount; ++k) {
        const Place place = result.type == 0 ? items[k].operational : items[k].planning;
        if (place.line > lines.size())
            continue;
        const QString &line = lines.at(place.line - 1);
        if (place.value < 0) {
            result.values[k] = line;
            continue;
        }
        const QStringList values = line.split(Separator);
        if (place.value < values.size())
            result.values[k] = values.at(place.value);
    }
    return result;
}

} // namespace CaseFile
