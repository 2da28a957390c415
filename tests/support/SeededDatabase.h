#pragma once

#include "data/Connection.h"
#include "data/Query.h"
#include "data/Statement.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

struct sqlite3;

// A small shared database of two owners, written straight into a new embedded file:
//  owner 1: administrator ADMIN1 (UserID 1, "한빛냉동"), staff staff1 (UserID 2);
//           controllers 1..13 (1 = SN0001 RZ410 "냉동창고1", Out1 empty, Out2 "My제상";
//           2 = "SN0002  " with trailing blanks, RZ730, on standby; 3..13 RC210),
//           13 never reported;
//           phone registrations of ADMIN1: tok-old (40 days ago), tok-mid (5), tok-new (1 day);
//  controller 14 removed (MasterID -1), controller 15 of owner 3 (Owner3, UserID 3);
//  phone registration of Owner3: tok-30 (exactly 30 days ago);
//  history of SN0001: 2024-05-09 22:00 and 23:00, 2024-05-10 00:00 .. 05:00 hourly;
//  alarms: 1 HIGH (ended), 2 LOW (active), 3 hidden, 4 of owner 3, 5 ERR of controller 2
//          (EndTime empty).
// Its connection's server clock (GETDATE) stands at Now.
namespace seed {

inline const QDateTime Now(QDate(2024, 5, 10), QTime(12, 0));

void fill(sqlite3 *db);

// A new seeded Tarvine.db in folder (an older one there is replaced) and a connection to it.
std::unique_ptr<data::Connection> connectToNew(const QString &folder);

// The rows of an open query, each the values of `columns` (all when empty) joined by '|'.
QStringList rowsOf(data::Query &query, const QStringList &columns = {});

// Runs a statement as the console does (load, then open or execute), then the `check` query when
// one is given; returns the rows of the last one (columns: comma-separated names, empty for all).
enum class Run { Open, Execute };
QStringList rowsAfter(data::Connection &connection, const data::Statement &statement, Run run,
                      const QString &check = {}, const QString &columns = {});

// A statement test's table: statement (data::Statement), run (Run), check (run after the
// statement; empty: its own rows), columns (compared; empty: all) and expected rows.
void addStatementColumns();
// Runs the current row of that table on the connection and compares the rows.
void verifyStatementRow(data::Connection &connection);

// The fixture of a statement test: every test function gets a new seeded database in a folder
// of its own. A test class derives from it and adds its slots (init and cleanup are taken).
class StatementFixture : public QObject {
    Q_OBJECT

protected:
    data::Connection &connection() { return *m_connection; }

private slots:
    void init();
    void cleanup();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<data::Connection> m_connection;
};

} // namespace seed

Q_DECLARE_METATYPE(data::Statement)
Q_DECLARE_METATYPE(seed::Run)
