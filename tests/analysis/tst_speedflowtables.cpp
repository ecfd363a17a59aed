/*
 * Tests the readers of the two table files, the 35-record speed-flow table and the 13-pair
 * inner-lane share table. Each case writes bytes into a sandbox work folder, reads them back, and
 * checks the status, the record or pair counts, the bad index, the table, and the message and
 * caption for the current edition. The generated tables from flowRecords and ratePairs are edited
 * one number at a time, so each row breaks a single rule. Other cases plant FIFOs, folders and
 * oversized files to check that they are refused before reading. The shipped sample tables are
 * checked for the curve shape and the A-to-E level order that the analysis relies on.
 */
#include "analysis/BasicSegment.h"
#include "analysis/SpeedFlowTables.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace BasicSegment;

namespace {

// n records "flow speed2 speed3", one to a line.
QByteArray flowRecords(int n) {
    // Record i (counted from 0) holds flow 100*i and speeds 90-i and 95-i, so record 35 reads
    // "3400 56 61". Flows rise strictly and every speed is positive, so 35 records make a valid
    // table. The tests find a record by replacing its exact text.
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += QByteArray::number(100 * i) + ' ' + QByteArray::number(90 - i) + ' ' +
                 QByteArray::number(95 - i) + "\r\n";
    return bytes;
}

// Pair i (counted from 0) holds flow 500*i and share 0.3+0.01*i, so 13 pairs run from "0 0.3" to
// "6000 0.42" with strictly rising flows. Lines end in LF only, unlike flowRecords, which ends
// lines in CRLF.
QByteArray ratePairs(int n) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += QByteArray::number(500 * i) + ' ' + QByteArray::number(0.3 + 0.01 * i) + '\n';
    return bytes;
}

// The outcome of either reader, reduced to what refusesWhatIsNoTable compares, so one test body
// serves both file kinds.
struct TableRead {
    TableStatus status;
    bool hasTable;
    QString message;
};

// Chooses the reader by exact file name: "CVFflow.ini" goes to ReadSpeedFlowTable and every other
// name goes to LoadRateTable. A rate table counts as present when it is not empty; a speed-flow
// table counts as present when its optional holds a value.
TableRead readTable(const QString &name, const QString &path) {
    if (name == QLatin1String("CVFflow.ini")) {
        const SpeedFlowTableFile file = ReadSpeedFlowTable(path);
        return {file.status, file.table.has_value(), file.message()};
    }
    const RateTableFile file = LoadRateTable(path);
    return {file.status, !file.table.isEmpty(), file.message()};
}

// Returns a complete valid table for the named file, so any refusal in refusesWhatIsNoTable comes
// from the planted file's kind or size, not from its content.
QByteArray tableBytes(const QString &name) {
    return name == QLatin1String("CVFflow.ini") ? flowRecords(35) : ratePairs(13);
}

} // namespace

class TestSpeedFlowTables : public QObject {
    Q_OBJECT
private slots:
    // Each row keeps the same 35 records and changes only the separators or adds trailing text, so
    // every row must parse to the same numbers.
    void readsRecords_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one record a line") << flowRecords(35);
        QTest::newRow("all on one line") << flowRecords(35).replace("\r\n", " ");
        // Each blank becomes a tab plus a newline, so the numbers of one record sit on separate
        // lines.
        QTest::newRow("tabs and blank lines") << flowRecords(35).replace(' ', "\t\n");
        // Text after the 35th record does not count against the table, which is still read as
        // complete.
        QTest::newRow("anything after record 35") << flowRecords(35) + "end of table\n";
    }
    void readsRecords() {
        QFETCH(QByteArray, bytes);
        Sandbox sandbox;
        const SpeedFlowTableFile file =
            ReadSpeedFlowTable(sandbox.writeWorkFile("CVFflow.ini", bytes));
        QVERIFY(file.ok());
        QVERIFY(file.table.has_value());
        QCOMPARE(file.recordsRead, 35);
        // Record i holds flow 100*i, speed2 90-i and speed3 95-i, so index 34 gives 3400, index 16
        // gives 74 and index 18 gives 77.
        QCOMPARE(file.table->TableFlow()[34], 3400.0f);
        QCOMPARE(file.table->TableSpeed2()[16], 74.0f);
        QCOMPARE(file.table->TableSpeed3()[18], 77.0f);
        QVERIFY(file.message().isEmpty());
    }

    // records is how many complete records the reader counts before it stops, and the message must
    // quote that count.
    void refusesAnIncompleteTable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("records");
        QTest::newRow("34 records") << flowRecords(34) << 34;
        // Chopping 6 bytes turns the last line "3400 56 61\r\n" into "3400 5", which leaves 34
        // complete records.
        QTest::newRow("last number missing") << flowRecords(35).chopped(6) << 34;
        // Record 10 is "900 81 86". The comma stops parsing there, so 9 records were complete.
        QTest::newRow("decimal comma in record 10")
            << flowRecords(35).replace("900 81 86", "900 81,5 86") << 9;
        // A word before the first number stops reading at once, with 0 records counted.
        QTest::newRow("a word in record 1") << "speed flow table\n" + flowRecords(35) << 0;
        QTest::newRow("empty file") << QByteArray() << 0;
    }
    void refusesAnIncompleteTable() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, records);
        Sandbox sandbox;
        const SpeedFlowTableFile file =
            ReadSpeedFlowTable(sandbox.writeWorkFile("CVFflow.ini", bytes));
        QCOMPARE(file.status, TableStatus::Incomplete);
        QVERIFY(!file.table.has_value()); // nothing to compute from
        QCOMPARE(file.recordsRead, records);
        // The caption checked here belongs to the Chinese edition, which the tests get when no
        // EditionScope is set.
        QVERIFY(file.message().contains(QString::number(records)));
        QCOMPARE(file.caption(), QStringLiteral("錯誤訊息視窗"));
    }

    // Equal or falling flows where speeds are interpolated (records 1 to 19) and negative
    // speeds anywhere are refused like an incomplete table; the flows after record 19 are
    // the chart's congested branch and may fall.
    void refusesAnInvalidSpeedFlowTable_data() {
        // status carries a TableStatus as an int so QTest can hold it. record is the expected
        // badRecord, or 0 when the table is accepted.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("record");
        const QByteArray good = flowRecords(35);
        // Copies the good table and replaces one record's exact text, so each row breaks one rule
        // in one record.
        auto edited = [&good](const char *from, const char *to) {
            return QByteArray(good).replace(from, to);
        };
        using S = TableStatus;
        // Record 1, "0 90 95", gets flow 100, which equals record 2's flow of 100. Record 2 is
        // therefore the first record that does not rise.
        QTest::newRow("equal flows in records 1 and 2")
            << edited("0 90 95", "100 90 95") << int(S::NotAscending) << 2;
        // Record 19 is "1800 72 77", and 1650 is below record 18's flow of 1700.
        QTest::newRow("falling flow in record 19")
            << edited("1800 72 77", "1650 72 77") << int(S::NotAscending) << 19;
        // Record 5 is "400 86 91", and the negative value goes into the speed2 column.
        QTest::newRow("negative speed, fewer than 3 lanes")
            << edited("400 86 91", "400 -86 91") << int(S::NegativeSpeed) << 5;
        // A negative speed3 in record 35 is still found, although that record lies past the rows
        // whose flows must rise.
        QTest::newRow("negative speed, 3 lanes, last record")
            << edited("3400 56 61", "3400 56 -0.5") << int(S::NegativeSpeed) << 35;
        // Record 21 drops from 2000 to 1000, below record 20's flow of 1900, yet the table is
        // accepted because record 21 lies on the congested branch.
        QTest::newRow("falling flow in record 21")
            << edited("2000 70 75", "1000 70 75") << int(S::Ok) << 0;
        // Zero speeds are not negative, so they pass.
        QTest::newRow("speed 0") << edited("3400 56 61", "3400 0 0") << int(S::Ok) << 0;
    }
    void refusesAnInvalidSpeedFlowTable() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(int, record);
        Sandbox sandbox;
        const SpeedFlowTableFile file =
            ReadSpeedFlowTable(sandbox.writeWorkFile("CVFflow.ini", bytes));
        QCOMPARE(int(file.status), status);
        // A table exists exactly when the status is Ok, and the message is empty exactly then.
        QCOMPARE(file.table.has_value(), file.ok());
        QCOMPARE(file.badRecord, record);
        QCOMPARE(file.message().isEmpty(), file.ok());
        if (!file.ok()) {
            // The failure message names the bad record by its number, counted from 1.
            QVERIFY(file.message().contains(QStringLiteral("第%1筆").arg(record)));
            QCOMPARE(file.caption(), QStringLiteral("錯誤訊息視窗"));
        }
    }

    // pair is the expected badPair, counted from 1.
    void refusesARateTableWithoutAscendingFlows_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pair");
        QTest::newRow("equal flows in pairs 1 and 2")
            << ratePairs(13).replace("0 0.3\n", "500 0.3\n") << 2;
        // Pair 13's flow of 6000 becomes 5000, below pair 12's flow of 5500.
        QTest::newRow("falling flow in pair 13") << ratePairs(13).replace("6000 ", "5000 ") << 13;
    }
    void refusesARateTableWithoutAscendingFlows() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pair);
        Sandbox sandbox;
        const RateTableFile file = LoadRateTable(sandbox.writeWorkFile("ZUZRate.ini", bytes));
        QCOMPARE(file.status, TableStatus::NotAscending);
        QCOMPARE(file.badPair, pair);
        QVERIFY(file.table.isEmpty());
        // With an empty table, InnerLaneShare answers -1.
        QCOMPARE(InnerLaneShare(file.table, 3, 2000.0f), -1.0f);
        QVERIFY(file.message().contains(QStringLiteral("第%1組").arg(pair)));
    }

    // Messages are built from status and badRecord or badPair alone, so default-constructed file
    // objects serve here without reading any file.
    void invalidTableMessagesInEnglish() {
        EditionScope english(Edition::English);
        SpeedFlowTableFile flow;
        flow.status = TableStatus::NotAscending;
        flow.badRecord = 2;
        QCOMPARE(flow.message(), QStringLiteral("CVFflow.ini file is invalid: the flow of record 2 "
                                                "is not above the one before it. Speeds cannot be "
                                                "computed."));
        flow.status = TableStatus::NegativeSpeed;
        QCOMPARE(flow.message(), QStringLiteral("CVFflow.ini file is invalid: record 2 holds a "
                                                "negative speed. Speeds cannot be computed."));
        RateTableFile rate;
        rate.status = TableStatus::NotAscending;
        rate.badPair = 13;
        QCOMPARE(rate.message(),
                 QStringLiteral("ZUZRate.ini file is invalid: the flow of pair 13 is not above the "
                                "one before it. The inner-lane share for 3 lanes cannot be "
                                "computed."));
        QCOMPARE(rate.caption(), QStringLiteral("ERROR"));
    }

    // What no table file is, is refused before it is opened or read: a FIFO would wait for a
    // writer, a 2 GB file (sparse, it takes no room) would take seconds and gigabytes.
    void refusesWhatIsNoTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("message"); // empty: read as a table
        const QString flowNotAFile =
            QStringLiteral("CVFflow.ini不是一般檔案（可能是資料夾、管道或裝置），無法計算速率！");
        const QString flowTooLarge =
            QStringLiteral("CVFflow.ini檔大於 64 KB，不是流率-速率表，無法計算速率！");
        const QString rateNotAFile = QStringLiteral(
            "ZUZRate.ini不是一般檔案（可能是資料夾、管道或裝置），3車道的內車道使用比例無法計算！");
        const QString rateTooLarge = QStringLiteral(
            "ZUZRate.ini檔大於 64 KB，不是內車道使用比例表，3車道的內車道使用比例無法計算！");
        // Both files get the same six rows: three special files refused as not a file, two sizes
        // refused as too large, and a file of exactly MaxTableFileBytes that is read as a table.
        for (const char *name : {"CVFflow.ini", "ZUZRate.ini"}) {
            const bool flow = QLatin1String(name) == QLatin1String("CVFflow.ini");
            const QString notAFile = flow ? flowNotAFile : rateNotAFile;
            const QString tooLarge = flow ? flowTooLarge : rateTooLarge;
            // Rows made here use the Chinese edition; the English rows are added after the loop.
            const auto row = [name](const char *what, const QString &message) {
                QTest::addRow("%s %s", name, what)
                    << QString::fromLatin1(name) << QString::fromLatin1(what) << false << message;
            };
            row("fifo", notAFile);
            row("link to a fifo", notAFile);
            row("folder", notAFile);
            row("sparse 2 GB", tooLarge);
            row("one byte over 64 KiB", tooLarge);
            row("64 KiB", QString());
        }
        // These English rows check the same refusals in that edition's wording.
        QTest::newRow("CVFflow.ini fifo, English")
            << QStringLiteral("CVFflow.ini") << QStringLiteral("fifo") << true
            << QStringLiteral("CVFflow.ini is not a regular file (it may be a folder, a pipe or a "
                              "device). Speeds cannot be computed.");
        QTest::newRow("CVFflow.ini sparse 2 GB, English")
            << QStringLiteral("CVFflow.ini") << QStringLiteral("sparse 2 GB") << true
            << QStringLiteral(
                   "CVFflow.ini file is larger than 64 KB and is not a speed-flow table. "
                   "Speeds cannot be computed.");
        QTest::newRow("ZUZRate.ini folder, English")
            << QStringLiteral("ZUZRate.ini") << QStringLiteral("folder") << true
            << QStringLiteral("ZUZRate.ini is not a regular file (it may be a folder, a pipe or a "
                              "device). The inner-lane share for 3 lanes cannot be computed.");
        QTest::newRow("ZUZRate.ini sparse 2 GB, English")
            << QStringLiteral("ZUZRate.ini") << QStringLiteral("sparse 2 GB") << true
            << QStringLiteral(
                   "ZUZRate.ini file is larger than 64 KB and is not an inner-lane share "
                   "table. The inner-lane share for 3 lanes cannot be computed.");
    }
    void refusesWhatIsNoTable() {
        QFETCH(QString, name);
        QFETCH(QString, what);
        QFETCH(bool, english);
        QFETCH(QString, message);
        EditionScope edition(english ? Edition::English : Edition::Chinese);
        Sandbox sandbox;
        const QString path = sandbox.work() + QLatin1Char('/') + name;
        // A whole table padded with blanks to the limit, or one byte past it, where the row
        // names no special file.
        const PlantedFile planted(what, path, tableBytes(name), MaxTableFileBytes);
        // A file system that cannot hold the sparse 2 GB file skips the row instead of failing it.
        if (planted.unsupported())
            QSKIP("this file system holds no 2 GB file");
        QVERIFY(planted.made());

        const TableRead read = readTable(name, path);

        // Opening a FIFO for reading blocks until a writer appears, so a reader that opened one
        // before checking would be caught here.
        QVERIFY2(!planted.readerWaited(), "the reader waited in open()");
        QCOMPARE(read.message, message);
        // The table is present only in the 64 KiB rows, whose expected message is empty.
        QCOMPARE(read.hasTable, message.isEmpty());
        // Row names ending in "GB" or starting with "one" are the two size rows; the rest are
        // special files.
        if (!message.isEmpty())
            QCOMPARE(read.status,
                     what.endsWith(QLatin1String("GB")) || what.startsWith(QLatin1String("one"))
                         ? TableStatus::TooLarge
                         : TableStatus::NotAFile);
    }

    // 34 rows and 12 pairs are one short of the 35 records and 13 pairs the files hold, and
    // fromRows gives no table for either.
    void fromRowsNeedsEveryRow() {
        const std::vector<SpeedFlowTable::Row> rows(34, {0.0f, 0.0f, 0.0f});
        QVERIFY(!SpeedFlowTable::fromRows(rows).has_value());
        const std::vector<RateTable::Row> pairs(12, {0.0f, 0.0f});
        QVERIFY(!RateTable::fromRows(pairs).has_value());
    }

    void missingSpeedFlowTable() {
        Sandbox sandbox;
        // An empty path and a path to an absent file both count as Missing.
        for (const QString &path : {QString(), sandbox.work() + QStringLiteral("/CVFflow.ini")}) {
            const SpeedFlowTableFile file = ReadSpeedFlowTable(path);
            QCOMPARE(file.status, TableStatus::Missing);
            QVERIFY(!file.table.has_value());
            QCOMPARE(file.message(), QStringLiteral("找不到CVFflow.ini檔，無法計算速率！"));
            QCOMPARE(file.caption(), QStringLiteral("錯誤訊息視窗"));
        }
        EditionScope english(Edition::English);
        const SpeedFlowTableFile file = ReadSpeedFlowTable(QString());
        QCOMPARE(file.message(),
                 QStringLiteral("Can't find CVFflow.ini file! Speeds cannot be computed."));
        QCOMPARE(file.caption(), QStringLiteral("ERROR"));
        SpeedFlowTableFile shortFile;
        shortFile.status = TableStatus::Incomplete;
        shortFile.recordsRead = 12;
        // The incomplete-table message quotes recordsRead against the 35 records required.
        QCOMPARE(shortFile.message(), QStringLiteral("CVFflow.ini file is incomplete: it holds 12 "
                                                     "of 35 records. Speeds cannot be computed."));
    }

    void readsRateTable() {
        Sandbox sandbox;
        const RateTableFile file =
            LoadRateTable(sandbox.writeWorkFile("ZUZRate.ini", ratePairs(13)));
        QVERIFY(file.ok());
        QVERIFY(!file.table.isEmpty());
        QCOMPARE(file.table.rows()[12].flow, 6000.0f);
        QCOMPARE(file.table.rows()[12].share, 0.42f);
        // 750 lies halfway between pair 2 (500, 0.31) and pair 3 (1000, 0.32), so the share comes
        // out at 0.315.
        QCOMPARE(InnerLaneShare(file.table, 3, 750.0f), 0.315f);
    }

    void missingRateTable() {
        Sandbox sandbox;
        const RateTableFile file = LoadRateTable(sandbox.work() + QStringLiteral("/ZUZRate.ini"));
        QCOMPARE(file.status, TableStatus::Missing);
        QVERIFY(file.table.isEmpty());
        QCOMPARE(InnerLaneShare(file.table, 3, 2000.0f), -1.0f);
        QCOMPARE(file.message(), QStringLiteral("找不到Rate.ini檔"));
        QCOMPARE(file.caption(), QStringLiteral("錯誤訊息視窗"));
        // The file was read under the Chinese edition, yet message and caption follow whichever
        // edition is current when they are called.
        EditionScope english(Edition::English);
        QCOMPARE(file.message(), QStringLiteral("Can't find Rate.ini file!"));
        QCOMPARE(file.caption(), QStringLiteral("ERROR"));
    }

    void shortRateTable() {
        Sandbox sandbox;
        const RateTableFile file =
            LoadRateTable(sandbox.writeWorkFile("ZUZRate.ini", ratePairs(12)));
        // 12 of 13 pairs counts as Incomplete, and the count is reported through pairsRead.
        QCOMPARE(file.status, TableStatus::Incomplete);
        QCOMPARE(file.pairsRead, 12);
        QVERIFY(file.table.isEmpty()); // the rows read are not used
        QCOMPARE(InnerLaneShare(file.table, 3, 2000.0f), -1.0f);
        QVERIFY(file.message().contains(QStringLiteral("12")));
        QCOMPARE(file.caption(), QStringLiteral("錯誤訊息視窗"));
        EditionScope english(Edition::English);
        QCOMPARE(file.message(), QStringLiteral("ZUZRate.ini file is incomplete: it holds 12 of 13 "
                                                "pairs. The inner-lane share for 3 lanes cannot "
                                                "be computed."));
    }

    // The sample tables shipped with the program.
    void defaultSpeedFlowTable() {
        Sandbox sandbox;
        // The file is copied from the source tree into the sandbox, so the test reads the same
        // file the program ships.
        sandbox.copyFromSource(QStringLiteral("resources/tables/CVFflow.ini"));
        const SpeedFlowTableFile file = ReadSpeedFlowTable(sandbox.work() + "/CVFflow.ini");
        QVERIFY(file.ok());
        const SpeedFlowTable &t = *file.table;
        const auto &flow = t.TableFlow();
        // Flows rise strictly from record 1 up to the capacity row for 3 or more lanes.
        for (int i = 0; i < SpeedFlowTable::LastRowManyLanes; ++i)
            QVERIFY2(flow[i] < flow[i + 1], qPrintable(QString::number(i)));
        QCOMPARE(flow[0], 0.0f);
        QCOMPARE(flow[SpeedFlowTable::LastRowFewLanes], 2050.0f);  // capacity, fewer than 3
        QCOMPARE(flow[SpeedFlowTable::LastRowManyLanes], 2200.0f); // capacity, 3 or more
        // The congested branch falls back from capacity while the speed falls.
        QVERIFY(flow[19] < flow[18]);
        QVERIFY(t.TableSpeed3()[19] < t.TableSpeed3()[18]);
        // From index 19 to the last row, both the flow and the 3-lane speed fall on every row.
        for (int i = 19; i < SpeedFlowTable::Rows - 1; ++i) {
            QVERIFY2(flow[i + 1] < flow[i], qPrintable(QString::number(i)));
            QVERIFY2(t.TableSpeed3()[i + 1] < t.TableSpeed3()[i], qPrintable(QString::number(i)));
        }
        QCOMPARE(flow[22], 2050.0f); // the 2-lane branch starts at its capacity
        // That row keeps the 2-lane speed of row 16, and from there the 2-lane speed falls on
        // every row.
        QCOMPARE(t.TableSpeed2()[22], t.TableSpeed2()[16]);
        for (int i = 22; i < SpeedFlowTable::Rows - 1; ++i)
            QVERIFY2(t.TableSpeed2()[i + 1] < t.TableSpeed2()[i], qPrintable(QString::number(i)));
    }

    // A rising flow passes A, B, C, D and E, in this order, before capacity.
    void defaultTableDensities_data() {
        QTest::addColumn<float>("lanes");
        QTest::addColumn<float>("capacity");
        QTest::newRow("2 lanes") << 2.0f << 2050.0f;
        QTest::newRow("3 lanes") << 3.0f << 2200.0f;
    }
    // Walks the flow from 0 to capacity and computes density as flow over the interpolated speed;
    // the density must rise at every step. A level letter is appended only when the level changes,
    // so the result "ABCDE" means no level is skipped or revisited.
    void defaultTableDensities() {
        QFETCH(float, lanes);
        QFETCH(float, capacity);
        Sandbox sandbox;
        sandbox.copyFromSource(QStringLiteral("resources/tables/CVFflow.ini"));
        const SpeedFlowTableFile file = ReadSpeedFlowTable(sandbox.work() + "/CVFflow.ini");
        QVERIFY(file.ok());
        QString levels;
        float lastDensity = -1;
        // Both capacities are multiples of 5, and float sums of 5 stay exact in this range, so the
        // last step lands exactly on capacity.
        for (float qb = 0; qb <= capacity; qb += 5) {
            const float speed = InterpolateSpeed(*file.table, lanes, qb);
            QVERIFY2(speed > 0, qPrintable(QString::number(qb)));
            const float density = qb / speed;
            // The first density, 0 at flow 0, is above the starting value of -1.
            QVERIFY(density > lastDensity);
            lastDensity = density;
            const QString level = LosFromDensity(density, Window::Operational);
            if (!levels.endsWith(level))
                levels += level;
        }
        QCOMPARE(levels, QStringLiteral("ABCDE"));
        QVERIFY2(lastDensity > 45 && lastDensity <= 50, qPrintable(QString::number(lastDensity)));
        // A flow one unit past capacity has no speed and is reported as -1.
        QCOMPARE(InterpolateSpeed(*file.table, lanes, capacity + 1), -1.0f);
    }

    void defaultRateTable() {
        Sandbox sandbox;
        sandbox.copyFromSource(QStringLiteral("resources/tables/ZUZRate.ini"));
        const RateTableFile file = LoadRateTable(sandbox.work() + "/ZUZRate.ini");
        QVERIFY(file.ok());
        const auto &rows = file.table.rows();
        // Every share must lie in 0.28..0.5, and every flow must be above the one before it.
        for (int i = 0; i < RateTable::Rows; ++i) {
            QVERIFY(rows[i].share >= 0.28f && rows[i].share <= 0.5f);
            if (i > 0)
                QVERIFY(rows[i - 1].flow < rows[i].flow);
        }
        QCOMPARE(rows[0].flow, 0.0f); // every flow a user can enter has a share
    }
};

QTEST_GUILESS_MAIN(TestSpeedFlowTables)
#include "tst_speedflowtables.moc"
