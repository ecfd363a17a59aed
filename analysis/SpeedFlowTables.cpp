/*
 * Reads the two number files an analysis window needs and turns each into a SpeedFlowTable or a
 * RateTable, or into a status with the counts its message needs. readBytes loads the file through
 * SmallFile with a size cap and maps its status. NumberScanner then yields one float at a time.
 * The readers group the floats into rows, stop at the first failed read and check, in this order,
 * the count, the ascending flows and, for the speed–flow table, the non-negative speeds. Tables
 * are made only through fromRows, and message and caption turn each outcome into the text the
 * window shows.
 */
#include "analysis/SpeedFlowTables.h"

#include "platform/SmallFile.h"

#include <QCoreApplication>

#include <charconv>
#include <vector>

namespace {

// These are the six white-space characters of the C locale, tested directly, so no byte above 127
// ever counts as space.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads numbers the way the C library's "%f" and a stream's number extraction do: white space
// is skipped, then the longest prefix that forms a decimal number is taken ("12abc" gives 12
// and the next read fails at "abc"). Only decimal numbers count: no "inf", "nan" or hex.
class NumberScanner {
public:
    explicit NumberScanner(const QByteArray &bytes)
        : p_(bytes.constData()), end_(bytes.constData() + bytes.size()) {}

    // Example: "  -12.5e2x" skips the blanks, takes the sign, "12.5" and the exponent "e2",
    // returns -1250 and leaves the next read at "x". In "1e" no digit follows the e, so 1 is
    // returned and the next read fails at "e". ".5" reads as 0.5. A failed read moves p_ only past
    // white space, so every later call fails at the same byte.
    std::optional<float> next() {
        while (p_ != end_ && isSpace(*p_))
            ++p_;
        const char *s = p_;
        bool negative = false;
        if (s != end_ && (*s == '+' || *s == '-')) {
            negative = *s == '-';
            ++s;
        }
        const char *body = s;
        int digits = 0;
        while (s != end_ && isDigit(*s)) {
            ++s;
            ++digits;
        }
        if (s != end_ && *s == '.') {
            ++s;
            while (s != end_ && isDigit(*s)) {
                ++s;
                ++digits;
            }
        }
        // A lone sign or point, or a letter, gives no digits and fails without taking anything.
        if (digits == 0)
            return std::nullopt;
        if (s != end_ && (*s == 'e' || *s == 'E')) {
            const char *e = s + 1;
            if (e != end_ && (*e == '+' || *e == '-'))
                ++e;
            if (e != end_ && isDigit(*e)) {
                while (e != end_ && isDigit(*e))
                    ++e;
                s = e;
            }
        }
        float value = 0;
        // Parsing starts after the sign because std::from_chars does not take a leading '+'. The
        // sign is applied afterwards.
        const auto [ptr, ec] = std::from_chars(body, s, value);
        if (ec != std::errc() || ptr != s)
            return std::nullopt; // out of range for a single-precision number
        p_ = s;
        return negative ? -value : value;
    }

private:
    const char *p_;
    const char *end_;
};

// The bytes of a table file, or the status that stops the reading.
TableStatus readBytes(const QString &path, QByteArray &bytes) {
    // An unopenable file is reported like a missing one. Any status the switch does not return for
    // ends as TooLarge.
    SmallFile::Result file = SmallFile::read(path, MaxTableFileBytes);
    bytes = std::move(file.bytes);
    switch (file.status) {
    case SmallFile::Status::Ok:
        return TableStatus::Ok;
    case SmallFile::Status::Missing:
    case SmallFile::Status::CannotOpen:
        return TableStatus::Missing;
    case SmallFile::Status::NotAFile:
        return TableStatus::NotAFile;
    case SmallFile::Status::TooLarge:
        break;
    }
    return TableStatus::TooLarge;
}

QString errorCaption() {
    return QCoreApplication::translate("SpeedFlowTables", "錯誤訊息視窗");
}

} // namespace

std::optional<SpeedFlowTable> SpeedFlowTable::fromRows(std::span<const Row> rows) {
    // The size check keeps the copy loop from reading past the end of rows.
    if (rows.size() != static_cast<std::size_t>(Rows))
        return std::nullopt;
    SpeedFlowTable table;
    for (int i = 0; i < Rows; ++i) {
        table.flow_[i] = rows[i].flow;
        table.speed2_[i] = rows[i].speed2;
        table.speed3_[i] = rows[i].speed3;
    }
    return table;
}

std::optional<RateTable> RateTable::fromRows(std::span<const Row> rows) {
    if (rows.size() != static_cast<std::size_t>(Rows))
        return std::nullopt;
    RateTable table;
    // emplace makes the table non-empty. On a wrong count nullopt is returned before this line, so
    // the caller keeps its default-made, empty table.
    table.rows_.emplace();
    for (int i = 0; i < Rows; ++i)
        (*table.rows_)[i] = rows[i];
    return table;
}

SpeedFlowTableFile ReadSpeedFlowTable(const QString &path) {
    SpeedFlowTableFile result;
    QByteArray bytes;
    result.status = readBytes(path, bytes);
    if (result.status != TableStatus::Ok)
        return result;
    NumberScanner scanner(bytes);
    std::vector<SpeedFlowTable::Row> rows;
    // Reads whole records of three numbers and stops at the first number that fails. A partial
    // record is not counted: 34 records followed by "100 50" gives recordsRead 34 and Incomplete.
    // Numbers after the 35th record are never read.
    while (static_cast<int>(rows.size()) < SpeedFlowTable::Rows) {
        const auto flow = scanner.next();
        // The short-circuit means no read is tried after a failed one.
        const auto speed2 = flow ? scanner.next() : std::nullopt;
        const auto speed3 = speed2 ? scanner.next() : std::nullopt;
        if (!speed3)
            break;
        rows.push_back({*flow, *speed2, *speed3});
    }
    result.recordsRead = static_cast<int>(rows.size());
    if (rows.size() != static_cast<std::size_t>(SpeedFlowTable::Rows)) {
        result.status = TableStatus::Incomplete;
        return result;
    }
    // Equal or falling flows give no speed, or a NaN, between them; a negative speed a
    // negative density.
    for (int i = 1; i <= SpeedFlowTable::LastRowManyLanes; ++i) {
        if (!(rows[i].flow > rows[i - 1].flow)) {
            result.status = TableStatus::NotAscending;
            result.badRecord = i + 1;
            return result;
        }
    }
    // Both speed columns are checked in all 35 rows, and the first negative record is reported.
    for (int i = 0; i < SpeedFlowTable::Rows; ++i) {
        if (rows[i].speed2 < 0 || rows[i].speed3 < 0) {
            result.status = TableStatus::NegativeSpeed;
            result.badRecord = i + 1;
            return result;
        }
    }
    // The count was checked above, so fromRows returns a table here.
    result.table = SpeedFlowTable::fromRows(rows);
    result.status = TableStatus::Ok;
    return result;
}

RateTableFile LoadRateTable(const QString &path) {
    RateTableFile result;
    QByteArray bytes;
    result.status = readBytes(path, bytes);
    if (result.status != TableStatus::Ok)
        return result;
    NumberScanner scanner(bytes);
    std::vector<RateTable::Row> rows;
    while (static_cast<int>(rows.size()) < RateTable::Rows) {
        const auto flow = scanner.next();
        const auto share = flow ? scanner.next() : std::nullopt;
        if (!share)
            break;
        rows.push_back({*flow, *share});
    }
    result.pairsRead = static_cast<int>(rows.size());
    // The share is interpolated between neighbouring flows: they must ascend.
    for (std::size_t i = 1; i < rows.size() && rows.size() == RateTable::Rows; ++i) {
        if (!(rows[i].flow > rows[i - 1].flow)) {
            result.status = TableStatus::NotAscending;
            result.badPair = static_cast<int>(i) + 1;
            return result;
        }
    }
    // fromRows makes the count check. On nullopt the result keeps its default-made, empty table.
    if (auto table = RateTable::fromRows(rows)) {
        result.table = *table;
        result.status = TableStatus::Ok;
    } else {
        result.status = TableStatus::Incomplete;
    }
    return result;
}

// Missing also covers a file that exists but cannot be opened, since readBytes maps both to it. A
// value outside the switch gives an empty message.
QString SpeedFlowTableFile::message() const {
    switch (status) {
    case TableStatus::Ok:
        return {};
    case TableStatus::Missing:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "找不到CVFflow.ini檔，無法計算速率！");
    case TableStatus::NotAFile:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "CVFflow.ini不是一般檔案（可能是資料夾、管道或裝置），"
                                           "無法計算速率！");
    case TableStatus::TooLarge:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "CVFflow.ini檔大於 64 KB，不是流率-速率表，"
                                           "無法計算速率！");
    case TableStatus::Incomplete:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "CVFflow.ini檔資料不完整：應有35筆資料，只讀到%1筆，"
                                           "無法計算速率！")
            .arg(recordsRead);
    case TableStatus::NotAscending:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "CVFflow.ini檔資料錯誤：第%1筆的流率未大於前一筆，"
                                           "無法計算速率！")
            .arg(badRecord);
    case TableStatus::NegativeSpeed:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "CVFflow.ini檔資料錯誤：第%1筆的速率為負值，"
                                           "無法計算速率！")
            .arg(badRecord);
    }
    return {};
}

// An empty caption goes with an empty message when the table was read.
QString SpeedFlowTableFile::caption() const {
    return ok() ? QString() : errorCaption();
}

QString RateTableFile::message() const {
    switch (status) {
    case TableStatus::Ok:
        return {};
    case TableStatus::Missing:
        return QCoreApplication::translate("SpeedFlowTables", "找不到Rate.ini檔");
    case TableStatus::NotAFile:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "ZUZRate.ini不是一般檔案（可能是資料夾、管道或裝置），"
                                           "3車道的內車道使用比例無法計算！");
    case TableStatus::TooLarge:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "ZUZRate.ini檔大於 64 KB，不是內車道使用比例表，"
                                           "3車道的內車道使用比例無法計算！");
    case TableStatus::Incomplete:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "ZUZRate.ini檔資料不完整：應有13組流率與比例，"
                                           "只讀到%1組，3車道的內車道使用比例無法計算！")
            .arg(pairsRead);
    case TableStatus::NotAscending:
        return QCoreApplication::translate("SpeedFlowTables",
                                           "ZUZRate.ini檔資料錯誤：第%1組的流率未大於前一組，"
                                           "3車道的內車道使用比例無法計算！")
            .arg(badPair);
    case TableStatus::NegativeSpeed:
        break; // a share table holds no speeds
    }
    return {};
}

QString RateTableFile::caption() const {
    return ok() ? QString() : errorCaption();
}
