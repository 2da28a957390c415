#pragma once

#include <QDateTime>
#include <QString>
#include <QTextStream>

struct sqlite3;

namespace sim {

struct SeedOptions {
    QString owner = QStringLiteral("demo"); // administrator's sign-in ID and password
    int controllers = 30;
    int days = 30;
    double intervalMinutes = 5.0;
    QDateTime now; // end of the history; the PC's clock when invalid
};

struct SeedResult {
    bool created = false; // false: the owner existed and nothing was written
    qint64 masterId = 0;
    qint64 historyRows = 0;
    int alarms = 0;
};

// Fills an embedded database with a demo owner: administrator, staff account, phone token,
// controllers over the catalogue's models, their history and alarms. An owner that exists already
// is left as it is, so seeding twice changes nothing. Everything is written in one transaction.
class DemoSeeder {
public:
    DemoSeeder(sqlite3 *db, QTextStream &log);
    SeedResult seed(const SeedOptions &options);
    bool ownerExists(const QString &owner);

private:
    sqlite3 *m_db;
    QTextStream &m_log;
};

} // namespace sim
