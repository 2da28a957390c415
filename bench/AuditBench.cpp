// The audit chain check of sign-in on a long trail.
//
//   bench_audit [--rows 100000] [--runs 7] [--smoke]
//
// Seeds an embedded database with `rows` audit rows of one owner (a chain made with the console's
// own hash) and a fifth as many of another owner in between, then measures audit::verify for the
// first owner over the console's data::Query, the median of `runs`. Goal: 300 ms for 100,000 rows.
// --smoke: 1,000 rows, one run.
#include "BenchConsole.h"
#include "BenchReport.h"
#include "audit/AuditChain.h"
#include "data/AuditTrail.h"
#include "data/Connection.h"
#include "data/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Rows of owners 1 and 2 as usp_Audit writes them: a set-point change of one of 30 controllers
// a minute, with Korean names, each row chained to its owner's row before.
std::vector<data::audit::ChainFields> sample; // the first rows of owner 1, for the hash alone

void seed(sqlite3 *db, int rows)
{
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO AuditLog(MasterID, UserID, LoginID, PCName, EventTime, "
                             "Action, ControllerID, Target, OldValue, NewValue, PrevHash, RowHash) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &insert, nullptr),
          db);
    QString last[3] = {{}, data::audit::firstPrevHash(), data::audit::firstPrevHash()};
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
    for (int i = 0; i < rows + rows / 5; ++i) {
        const int owner = i % 6 == 5 ? 2 : 1;
        data::audit::ChainFields row;
        row.prevHash = last[owner];
        row.masterId = owner;
        row.eventTime = start.addSecs(60 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        row.userId = owner;
        row.loginId = owner == 1 ? QStringLiteral("냉동관리자") : QStringLiteral("other");
        row.pcName = QStringLiteral("office-pc-%1").arg(i % 3);
        row.action = QStringLiteral("SETPOINT");
        row.controllerId = 1 + i % 30;
        row.oldValue = QString::number(-20.0 - i % 5, 'f', 1);
        row.newValue = QString::number(-21.0 - i % 5, 'f', 1);
        const QString hash = data::audit::rowHash(row);
        if (owner == 1 && sample.size() < 10000)
            sample.push_back(row);
        sqlite3_bind_int(insert, 1, owner);
        sqlite3_bind_int(insert, 2, row.userId);
        bindText(insert, 3, row.loginId);
        bindText(insert, 4, row.pcName);
        bindText(insert, 5, row.eventTime + QStringLiteral(".000"));
        bindText(insert, 6, row.action);
        sqlite3_bind_int(insert, 7, *row.controllerId);
        bindText(insert, 8, row.target);
        bindText(insert, 9, row.oldValue);
        bindText(insert, 10, row.newValue);
        bindText(insert, 11, row.prevHash);
        bindText(insert, 12, hash);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
        last[owner] = hash;
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::Report report(app.arguments());
    const int rows =
        bench::argument(app.arguments(), QStringLiteral("--rows"), report.size(100000, 1000));
    const int runs = bench::argument(app.arguments(), QStringLiteral("--runs"), report.runs(7));
    QTextStream out(stdout);

    QTemporaryDir dir;
    data::DatabaseEndpoint endpoint;
    endpoint.embeddedPath = dir.filePath(QStringLiteral("Tarvine.db"));
    data::Connection connection(endpoint);
    connection.open();
    QElapsedTimer seeding;
    seeding.start();
    seed(connection.embeddedHandle(), rows);
    out << "seeded " << rows << " + " << rows / 5 << " audit rows in " << seeding.elapsed()
        << " ms\n";

    QElapsedTimer hashing;
    hashing.start();
    for (const data::audit::ChainFields &row : sample)
        (void)data::audit::rowHash(row);
    out << "rowHash alone: " << double(hashing.nsecsElapsed()) / 1e3 / double(sample.size())
        << " us a row\n";

    bench::Runs checks;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<qint64> broken = audit::verify(connection, 1);
        checks.add(double(timer.nsecsElapsed()) / 1e6);
        if (broken) {
            out << "MISMATCH: the chain is broken at No " << *broken << "\n";
            return 2;
        }
    }
    report.limit(QStringLiteral("audit chain check at sign-in (%L1 rows)").arg(rows), checks,
                 QStringLiteral("ms"), 300.0);
    return report.exitCode();
}
