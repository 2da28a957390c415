// The history table and its exports on one controller's year of history (525,600 samples, one a
// minute), each against its baseline in the same run:
//   - table model ready and first paint, from the period's samples already read for the chart,
//     against a raw sqlite3_step read of the same rows (target: at most 0.5);
//   - history CSV through the export against `sqlite3 -csv` of the same SELECT into a file
//     (target: at most 1.2);
//   - the spreadsheet from the template against libxlsxwriter in constant-memory mode fed the
//     same cells (target: at most 1.0);
//   - memory added by each export, sampled while it runs (target: under 30 MB).
//
//   bench_history_table [--rows N] [--runs N]      exit code 1 when a target is missed
#include "BenchConsole.h"
#include "BenchHistory.h"
#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"
#include "data/TsqlAdapter.h"
#include "history/History.h"
#include "history/HistoryStatements.h"
#include "history/HistoryTable.h"
#include "history/SampleLoad.h"
#include "history/TableStatements.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <atomic>
#include <sqlite3.h>
#include <thread>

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
    }
    ~MemoryWatch() { stop(); }
    double addedMegabytes()
    {
        stop();
        return double(m_peak - m_base) / (1024.0 * 1024.0);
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
};

// The libxlsxwriter baseline runs in a process of its own (bench_xlsx_baseline): its bundled
// minizip has the same symbol names as QuaZip's, so the two cannot share a process. It reads the
// same rows, writes the same cells and prints the time of the writing in nanoseconds.
qint64 runLibxlsxwriter(const QString &dbPath, const QString &target, const QString &tmpdir)
{
    QProcess baseline;
    baseline.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_xlsx_baseline"),
                   {dbPath, target, tmpdir, From, To});
    baseline.waitForFinished(-1);
    bool ok = false;
    const qint64 ns = baseline.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok && baseline.exitCode() == 0 ? ns : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = bench::argument(app.arguments(), QStringLiteral("--rows"), 525600);
    const int runs = bench::argument(app.arguments(), QStringLiteral("--runs"), 3);
    QTextStream out(stdout);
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
    for (const char *name : {"TimerFirstCheck", "Timer_Check", "Timer_Update", "TimerTempCheck"})
        window.timer(QString::fromLatin1(name))->stop();
    window.UniConnection1().open();
    window.resize(1920, 1080);
    auto *area = new QWidget(window.page(QStringLiteral("TabItemDetailPC")));
    area->setGeometry(0, 0, 1920, 1000);
    history::HistoryTable table(window, area);
    table.exports().setSubject([] {
        return history::ExportSubject{1, QStringLiteral("벤치"), QStringLiteral("RZ410"), From, To};
    });
    table.exports().setTemplatePath([] {
        return QDir(QStringLiteral(TARVINE_SOURCE_DIR))
            .filePath(QStringLiteral("resources/엑셀파일저장형식.xlsx"));
    });
    window.activate(QStringLiteral("TabItemDetailPC"));
    window.show();
    QCoreApplication::processEvents();

    // The period's samples as the history load reads them once for chart and table.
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

    qint64 rawNs = std::numeric_limits<qint64>::max();
    qint64 tableNs = rawNs;
    for (int i = 0; i < runs; ++i) {
        rawNs = std::min(rawNs, bench::bestOf(1, [&] {
                             rawRead(window.UniConnection1().embeddedHandle(), tableSql);
                         }));
        tableNs = std::min(tableNs, bench::bestOf(1, [&] {
                               table.SearchAlarmList(period);
                               table.StringGrid2()->viewport()->repaint();
                           }));
    }
    if (table.model().rowCount() != rows) {
        out << "MISMATCH: the table has " << table.model().rowCount() << " rows\n";
        return 2;
    }

    // History CSV: the export as the operator runs it, against the sqlite3 shell.
    const QString csvPath = outFolder + QStringLiteral("/history.csv");
    const QString serialSql =
        data::TsqlAdapter::adapt(history::historyCsvStatement(Serial, From, To).join(u'\n'))
            .front()
            .sql;
    qint64 csvNs = std::numeric_limits<qint64>::max(), cliNs = csvNs;
    double csvMb = 0;
    for (int i = 0; i < runs; ++i) {
        cliNs = std::min(
            cliNs, bench::bestOf(1, [&] {
                QProcess cli;
                cli.setStandardOutputFile(outFolder + QStringLiteral("/cli.csv"));
                cli.start(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), dbPath, serialSql});
                cli.waitForFinished(-1);
            }));
        MemoryWatch memory;
        csvNs = std::min(csvNs, bench::bestOf(1, [&] {
                             dialogs.fileNames.push_back(csvPath);
                             table.exports().ButtonGraphCSVClick();
                         }));
        csvMb = std::max(csvMb, memory.addedMegabytes());
    }
    if (!dialogs.messages.isEmpty()) {
        out << "CSV export failed: " << dialogs.messages.join(u'\n') << "\n";
        return 2;
    }

    // The spreadsheet: the export, against libxlsxwriter fed the same cells.
    const QString xlsxPath = outFolder + QStringLiteral("/table.xlsx");
    qint64 xlsxNs = std::numeric_limits<qint64>::max(), lxwNs = xlsxNs;
    double xlsxMb = 0;
    for (int i = 0; i < runs; ++i) {
        const qint64 ns =
            runLibxlsxwriter(dbPath, outFolder + QStringLiteral("/lxw.xlsx"), outFolder);
        if (ns < 0) {
            out << "the libxlsxwriter baseline failed\n";
            return 2;
        }
        lxwNs = std::min(lxwNs, ns);
        MemoryWatch memory;
        xlsxNs = std::min(xlsxNs, bench::bestOf(1, [&] {
                              QSignalSpy finished(&table.exports(),
                                                  &history::HistoryExports::exportFinished);
                              dialogs.fileNames.push_back(xlsxPath);
                              table.exports().ButtonGraphCSV2Click();
                              finished.wait(600000);
                          }));
        xlsxMb = std::max(xlsxMb, memory.addedMegabytes());
    }
    if (!dialogs.messages.isEmpty()) {
        out << "spreadsheet export failed: " << dialogs.messages.join(u'\n') << "\n";
        return 2;
    }

    auto ms = [](qint64 ns) -> QString {
        return QString::number(double(ns) / 1e6, 'f', 0) + u" ms";
    };
    auto mb = [](const QString &path) -> QString {
        return QString::number(double(QFileInfo(path).size()) / (1024.0 * 1024.0), 'f', 1) + u" MB";
    };
    const double tableRatio = double(tableNs) / double(rawNs);
    const double csvRatio = double(csvNs) / double(cliNs);
    const double xlsxRatio = double(xlsxNs) / double(lxwNs);
    out << rows << " samples, best of " << runs << "\n";
    out << "raw sqlite3_step read of the table's rows:   " << ms(rawNs) << "\n";
    out << "table model ready + first paint:             " << ms(tableNs) << "  ratio "
        << QString::number(tableRatio, 'f', 2) << " (limit 0.50)\n";
    out << "sqlite3 -csv of the same SELECT:             " << ms(cliNs) << "\n";
    out << "history CSV export:                          " << ms(csvNs) << "  ratio "
        << QString::number(csvRatio, 'f', 2) << " (limit 1.20), " << mb(csvPath) << ", +"
        << QString::number(csvMb, 'f', 1) << " MB memory\n";
    out << "libxlsxwriter constant memory:               " << ms(lxwNs) << ", "
        << mb(outFolder + QStringLiteral("/lxw.xlsx")) << "\n";
    out << "spreadsheet export:                          " << ms(xlsxNs) << "  ratio "
        << QString::number(xlsxRatio, 'f', 2) << " (limit 1.00), " << mb(xlsxPath) << ", +"
        << QString::number(xlsxMb, 'f', 1) << " MB memory\n";
    const bool met =
        tableRatio <= 0.5 && csvRatio <= 1.2 && xlsxRatio <= 1.0 && csvMb < 30 && xlsxMb < 30;
    out << (met ? "all targets met\n" : "TARGET MISSED\n");
    return met ? 0 : 1;
}
