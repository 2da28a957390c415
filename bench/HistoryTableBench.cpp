// The history table and its exports on one controller's year of history (525,600 samples, one a
// minute), each against a baseline doing the same work in the same run:
//   - table model ready and first paint, from the period's samples already read for the chart,
//     against a raw sqlite3_step read of the same rows and columns (goal: at most 0.5);
//   - history CSV through the export against a plain C++ writer of the same lines from the same
//     statement (the two files must be equal; goal: at most 1.2);
//   - the spreadsheet from the template against the export's own sheet XML deflated by zlib at
//     the export's level 1 into a file (goal: at most 1.2);
//   - memory added by each export, sampled while it runs (goal: under 30 MB).
// Times are CPU time of the process (an export's less the memory watch's own thread), alternating
// runs, judged by their medians.
//
//   bench_history_table [--rows N] [--runs N] [--smoke]
//   exit code 1 when a goal is missed, 2 when a run fails or the outputs differ
#include "BenchConsole.h"
#include "BenchHistory.h"
#include "BenchReport.h"
#include "CsvBaseline.h"
#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "data/CodePage949.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"
#include "data/TsqlAdapter.h"
#include "history/CsvExport.h"
#include "history/History.h"
#include "history/HistoryExports.h"
#include "history/HistoryStatements.h"
#include "history/HistoryTable.h"
#include "history/HistoryTableModel.h"
#include "history/SampleLoad.h"
#include "history/TableStatements.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <pthread.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <sqlite3.h>
#include <thread>
#include <zlib.h>

namespace {

const QString Serial = QStringLiteral("BENCH0000001");
const QString From = QStringLiteral("2023-01-01 00:00:00");
const QString To = QStringLiteral("2023-12-31 23:59:59");

// The baseline of the table: the table's statement stepped with the C API, every column it
// needs read, texts left as SQLite's bytes.
qint64 rawRead(sqlite3 *db, const QByteArray &sql)
{
    qint64 sum = 0;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    const int checkDate = bench::columnOf(stmt, "CheckDate"), temp = bench::columnOf(stmt, "Temp"),
              setTemp = bench::columnOf(stmt, "SetTemp"), err = bench::columnOf(stmt, "Err"),
              out1 = bench::columnOf(stmt, "DOut1");
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        sum +=
            sqlite3_column_bytes(stmt, checkDate) + (sqlite3_column_text(stmt, checkDate) ? 1 : 0);
        sum += qint64(sqlite3_column_double(stmt, temp) + sqlite3_column_double(stmt, setTemp));
        for (int k = 0; k < 5; ++k)
            sum += sqlite3_column_int(stmt, out1 + k);
        sum += sqlite3_column_bytes(stmt, err) + (sqlite3_column_text(stmt, err) ? 1 : 0);
    }
    sqlite3_finalize(stmt);
    return sum;
}

// The floor of the spreadsheet: `xml` deflated by zlib at level 1 (raw deflate, as a zip entry
// holds it, with its CRC) into a file in 256 KiB pieces.
bool deflateIntoFile(const QByteArray &xml, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    uLong crc = crc32(0, nullptr, 0);
    QByteArray out(256 * 1024, Qt::Uninitialized);
    constexpr qsizetype Piece = 256 * 1024;
    bool written = true;
    for (qsizetype at = 0; at <= xml.size(); at += Piece) {
        const qsizetype size = std::min(Piece, xml.size() - at);
        const auto *in = reinterpret_cast<const Bytef *>(xml.constData() + at);
        crc = crc32(crc, in, uInt(size));
        stream.next_in = const_cast<Bytef *>(in);
        stream.avail_in = uInt(size);
        const int flush = at + Piece >= xml.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            const qsizetype produced = out.size() - qsizetype(stream.avail_out);
            written = written && file.write(out.constData(), produced) == produced;
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return written && crc != 0;
}

// The sheet XML of an exported workbook, as the export wrote it.
QByteArray sheetOf(const QString &workbook)
{
    QuaZip zip(workbook);
    if (!zip.open(QuaZip::mdUnzip) ||
        !zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml")))
        return {};
    QuaZipFile sheet(&zip);
    return sheet.open(QIODevice::ReadOnly) ? sheet.readAll() : QByteArray();
}

// Peak resident memory above the level when it started, sampled every 2 ms.
class MemoryWatch {
public:
    MemoryWatch() : m_base(bench::residentBytes()), m_peak(m_base)
    {
        m_thread = std::thread([this] {
            while (!m_stop) {
                m_peak = std::max<qint64>(m_peak, bench::residentBytes());
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        m_hasClock = pthread_getcpuclockid(m_thread.native_handle(), &m_clock) == 0;
    }
    ~MemoryWatch() { stop(); }
    double addedMegabytes()
    {
        stop();
        return double(m_peak - m_base) / (1024.0 * 1024.0);
    }

    // CPU time of the watch's own thread in ms (0 once stopped).
    double threadCpuMs() const
    {
        timespec t{};
        if (!m_thread.joinable() || !m_hasClock || clock_gettime(m_clock, &t) != 0)
            return 0;
        return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
    }

private:
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    qint64 m_base;
    std::atomic<qint64> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    clockid_t m_clock{};
    bool m_hasClock = false;
};

// CPU time of the whole process (the exports write on a worker thread) in ms: on a shared machine
// the wall clock measures the neighbours as much as the code.
template <typename F> double cpuMs(F &&f)
{
    bench::startClean();
    const double start = bench::cpuMs();
    f();
    return bench::cpuMs() - start;
}

// The same for an export that runs while `watch` samples the memory, less the watch thread's own
// CPU time: reading /proc every 2 ms is this benchmark's instrument, not the console's work, and
// the baselines run without it.
template <typename F> double exportCpuMs(const MemoryWatch &watch, F &&f)
{
    const double watchStart = watch.threadCpuMs();
    const double ms = cpuMs(std::forward<F>(f));
    return ms - (watch.threadCpuMs() - watchStart);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int fail(const QString &what)
{
    std::printf("bench_history_table: %s\n", qPrintable(what));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::Report report(app.arguments());
    const int rows =
        bench::argument(app.arguments(), QStringLiteral("--rows"), report.size(525600, 3000));
    const int runs = bench::argument(app.arguments(), QStringLiteral("--runs"), report.runs(5));
    QTemporaryDir dir;
    const QString outFolder = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(outFolder);

    ::testing::TestServices services(dir.path());
    const QString dbPath = services.services.database.embeddedPath;
    {
        auto database = data::EmbeddedDatabase::open(dbPath);
        bench::fillHistory(database->handle(), Serial, rows);
        QStringList alarms;
        for (int a = 0; a < 1460; ++a) {
            const QDateTime start = QDateTime(QDate(2023, 1, 1), QTime(0, 0)).addSecs(a * 21600);
            alarms << QStringLiteral("(1, 'HIGH', '%1', '%2')")
                          .arg(start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                               start.addSecs(600).toString(
                                   QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
        }
        data::execSql(
            database->handle(),
            QStringLiteral("INSERT INTO ControllerInfo(ControllerID, SerialNo, Serial, MasterID, "
                           "ModelCODE, ControllerName, Out1) VALUES (1, '%1', '%1', 1, 'RZ410', "
                           "'벤치', '압축기A');"
                           "INSERT INTO Alarm(ControllerID, ErrCode, StartTime, EndTime) VALUES ")
                    .arg(Serial) +
                alarms.join(u',') + u';');
    }
    services.clock->current = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    ::testing::ScriptedDialogs &dialogs = *services.dialogs;
    app::TfTarvine window(std::move(services.services));
    window.UniConnection1().open();
    window.resize(1920, 1080);
    auto *area = new QWidget(window.page(app::Page::DetailPC));
    area->setGeometry(0, 0, 1920, 1000);
    history::HistoryTable table(window, area);
    table.exports().setSubject([] {
        return history::ExportSubject{1, QStringLiteral("벤치"), QStringLiteral("RZ410"), From, To};
    });
    table.exports().setTemplatePath([] {
        return QDir(QStringLiteral(TARVINE_SOURCE_DIR))
            .filePath(QStringLiteral("resources/엑셀파일저장형식.xlsx"));
    });
    window.activate(app::Page::DetailPC);
    window.show();
    QCoreApplication::processEvents();
    sqlite3 *db = window.UniConnection1().embeddedHandle();

    // The table: the period's samples as the history load reads them once for chart and table.
    const QStringList tableLines = history::statements::periodOfController(1, From, To);
    const QByteArray tableSql =
        data::TsqlAdapter::adapt(tableLines.join(u'\n')).front().sql.toUtf8();
    auto samples = std::make_shared<history::SampleSeries>();
    {
        data::Query query(window.UniConnection1(), QStringLiteral("UniQuery_AlarmList"));
        for (const QString &line : tableLines)
            query.add(line);
        query.open();
        history::readSamples(query, *samples);
    }
    const history::PeriodSamples period{1, From, To, samples};
    bench::Runs raw, tableRuns;
    for (int i = 0; i < runs; ++i) {
        raw.add(cpuMs([&] { rawRead(db, tableSql); }));
        tableRuns.add(cpuMs([&] {
            table.SearchAlarmList(period);
            table.StringGrid2()->viewport()->repaint();
        }));
    }
    if (table.model().rowCount() != rows)
        return fail(QStringLiteral("the table has %1 rows").arg(table.model().rowCount()));

    // History CSV: the export as the operator runs it, against the plain writer.
    const QString csvPath = outFolder + QStringLiteral("/history.csv");
    const QString plainCsvPath = outFolder + QStringLiteral("/plain.csv");
    const QByteArray csvSql =
        data::TsqlAdapter::adapt(history::historyCsvStatement(Serial, From, To).join(u'\n'))
            .front()
            .sql.toUtf8();
    const QByteArray csvHeading = data::toCodePage949(u"벤치, RZ410\r\n일시,현재값,출력상태\r\n");
    bench::Runs plainCsv, csvRuns, csvMemory;
    for (int i = 0; i < runs; ++i) {
        bool written = false;
        plainCsv.add(cpuMs([&] {
            written = bench::writeCsvBaseline(db, csvSql, history::isDefrostModel(u"RZ410"_qs),
                                              csvHeading, plainCsvPath);
        }));
        if (!written)
            return fail(QStringLiteral("the plain CSV writer failed"));
        MemoryWatch memory;
        csvRuns.add(exportCpuMs(memory, [&] {
            dialogs.fileNames.push_back(csvPath);
            table.exports().ButtonGraphCSVClick();
        }));
        csvMemory.add(memory.addedMegabytes());
    }
    if (!dialogs.messages.isEmpty())
        return fail(u"CSV export failed: "_qs + dialogs.messages.join(u'\n'));
    if (fileBytes(csvPath) != fileBytes(plainCsvPath))
        return fail(QStringLiteral("the export and the plain writer wrote different CSV files"));

    // The spreadsheet: the export, against its own sheet deflated at the same level.
    const QString xlsxPath = outFolder + QStringLiteral("/table.xlsx");
    bench::Runs deflated, xlsxRuns, xlsxMemory;
    for (int i = 0; i < runs; ++i) {
        MemoryWatch memory;
        xlsxRuns.add(exportCpuMs(memory, [&] {
            QSignalSpy finished(&table.exports(), &history::HistoryExports::exportFinished);
            dialogs.fileNames.push_back(xlsxPath);
            table.exports().ButtonGraphCSV2Click();
            finished.wait(600000);
        }));
        xlsxMemory.add(memory.addedMegabytes());
        if (!dialogs.messages.isEmpty())
            return fail(u"spreadsheet export failed: "_qs + dialogs.messages.join(u'\n'));
        const QByteArray sheet = sheetOf(xlsxPath);
        if (sheet.isEmpty())
            return fail(QStringLiteral("the exported workbook has no sheet"));
        bool written = false;
        deflated.add(cpuMs([&] {
            written = deflateIntoFile(sheet, outFolder + QStringLiteral("/sheet.deflate"));
        }));
        if (!written)
            return fail(QStringLiteral("the deflate baseline failed"));
    }

    const QString label = QStringLiteral(" (%1 samples)").arg(rows);
    report.ratio(u"history table ready and painted"_qs + label, tableRuns, u"raw read"_qs, raw,
                 0.5);
    report.ratio(u"history CSV"_qs + label, csvRuns, u"plain writer, same lines"_qs, plainCsv, 1.2);
    report.limit(u"history CSV, memory added"_qs, csvMemory, u"MB"_qs, 30, true);
    report.ratio(u"history spreadsheet"_qs + label, xlsxRuns, u"same XML, zlib level 1"_qs,
                 deflated, 1.2);
    report.limit(u"history spreadsheet, memory added"_qs, xlsxMemory, u"MB"_qs, 30, true);
    return report.exitCode();
}
