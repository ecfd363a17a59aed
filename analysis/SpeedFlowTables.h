#pragma once

#include <QString>

#include <array>
#include <optional>
#include <span>

// The two tables an analysis window reads once, when it is created: the speed–flow table
// "CVFflow.ini" and the inner-lane share table "ZUZRate.ini". Both are plain 8-bit number
// files that the program never writes.

// The speed–flow table: 35 rows of flow (pcphpl) and average travel speed (km/hr) for
// fewer than 3 and for 3 or more lanes. A value of this type always holds all 35 rows:
// it is made only from a complete set of rows, so nothing can be computed from rows
// that were never read.
class SpeedFlowTable {
public:
    static constexpr int Rows = 35;
    // Last row of the interpolation domain for fewer than 3 lanes and for 3 or more.
    static constexpr int LastRowFewLanes = 16;
    static constexpr int LastRowManyLanes = 18;

    struct Row {
        float flow;
        float speed2; // fewer than 3 lanes
        float speed3; // 3 or more lanes
    };

    // Exactly Rows rows, or nothing.
    static std::optional<SpeedFlowTable> fromRows(std::span<const Row> rows);

    const std::array<float, Rows> &TableFlow() const { return flow_; }
    const std::array<float, Rows> &TableSpeed2() const { return speed2_; }
    const std::array<float, Rows> &TableSpeed3() const { return speed3_; }

private:
    SpeedFlowTable() = default;
    std::array<float, Rows> flow_{};
    std::array<float, Rows> speed2_{};
    std::array<float, Rows> speed3_{};
};

// The inner-lane share table for segments of exactly 3 lanes: 13 rows {flow in vph, share as
// a fraction}, flows ascending. A default-made table is empty: it holds no shares at all
// (a missing or incomplete file), and the share for 3 lanes then has no value.
class RateTable {
public:
    static constexpr int Rows = 13;

    struct Row {
        float flow;
        float share;
    };

    RateTable() = default;
    // Exactly Rows rows, or nothing.
    static std::optional<RateTable> fromRows(std::span<const Row> rows);

    bool isEmpty() const { return !rows_.has_value(); }
    // Only for a table that is not empty.
    const std::array<Row, Rows> &rows() const { return *rows_; }

private:
    std::optional<std::array<Row, Rows>> rows_;
};

// Far more than any real table (a few hundred bytes): a larger file is refused unread.
inline constexpr qint64 MaxTableFileBytes = 64 * 1024;

enum class TableStatus {
    Ok,
    Missing,       // the file cannot be opened (or its path is empty)
    NotAFile,      // a folder, FIFO or device: refused before it is opened
    TooLarge,      // above MaxTableFileBytes: refused before it is read
    Incomplete,    // fewer numbers than the table needs
    NotAscending,  // a flow not above the one before it (see badRecord / badPair)
    NegativeSpeed, // speed-flow table only (see badRecord)
};

// The outcome of reading "CVFflow.ini". When status is not Ok, table is empty and the window
// shows message() with caption() and the stop icon; the model cannot run without the table.
struct SpeedFlowTableFile {
    TableStatus status = TableStatus::Missing;
    std::optional<SpeedFlowTable> table;
    int recordsRead = 0; // complete records read before the first failure
    int badRecord = 0;   // NotAscending, NegativeSpeed: the first bad record, from 1

    bool ok() const { return status == TableStatus::Ok; }
    QString message() const; // empty when ok
    QString caption() const;
};

// The outcome of LoadRateTable. When status is not Ok, table is empty; the window shows
// message() with caption() and the stop icon (no beep) and goes on.
struct RateTableFile {
    TableStatus status = TableStatus::Missing;
    RateTable table;
    int pairsRead = 0; // complete pairs read before the first failure
    int badPair = 0;   // NotAscending: the first pair whose flow is not above the last, from 1

    bool ok() const { return status == TableStatus::Ok; }
    QString message() const; // empty when ok
    QString caption() const;
};

// Reads 35 records "%f %f %f" (any white space separates the numbers; whatever follows the
// 35th record is ignored). The flows of records 1 to 19, which the speeds are interpolated
// over, must ascend strictly and no speed may be negative: else the table is refused.
SpeedFlowTableFile ReadSpeedFlowTable(const QString &path);

// Reads 26 numbers flow0 share0 flow1 share1 ... separated by white space. The flows must
// ascend strictly: else the table is refused.
RateTableFile LoadRateTable(const QString &path);
