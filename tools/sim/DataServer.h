#pragma once

#include "AlarmBook.h"
#include "ReportWriter.h"
#include "ThermalModel.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QTextStream>
#include <memory>
#include <random>

struct sqlite3;

namespace sim {

// A fault that a test or a demo forces on one controller for a range of ticks.
struct ForcedFault {
    enum Kind { Sensor, High, Low, Silent, Off };
    Kind kind = Sensor;
    QString serial;
    qint64 fromTick = 1; // first tick (counted from 1) with the fault
    qint64 ticks = 1;    // how many ticks it lasts

    // "KIND:SERIAL:FROM:COUNT" with KIND sensor, high, low, silent or off.
    static std::optional<ForcedFault> parse(const QString &text);
    bool activeAt(qint64 tick) const { return tick >= fromTick && tick < fromTick + ticks; }
};

struct DataServerOptions {
    double intervalMinutes = 5.0; // between history samples of a controller
    bool randomFaults = true;
    quint32 seed = 1;
    QList<ForcedFault> forced;
};

// The data server of the embedded database. Every tick it applies the commands queued by
// usp_Controller 'T' and 'P', moves every registered controller's room on to the present, writes
// each reporting controller's TempState, appends a TempCheck sample when its interval is up, and
// opens and closes Alarm rows. Controllers registered since the last tick start reporting.
class DataServer {
public:
    DataServer(sqlite3 *db, DataServerOptions options, QTextStream &log);
    ~DataServer();

    // One pass, in one transaction. `now` is the time the reports carry.
    void tick(const QDateTime &now);
    qint64 ticks() const { return m_tick; }

private:
    struct Controller;
    struct RandomFault;

    void loadControllers(const QDateTime &now);
    Controller &addController(qint64 id, const QString &serial, const ControllerModel &model,
                              double high, double low, const QDateTime &now);
    void applyCommands(const QString &nowText);
    void updateRandomFaults(const QDateTime &now);
    void report(Controller &c, const QDateTime &now, const QString &nowText);
    void logLine(const QString &line);

    sqlite3 *m_db;
    DataServerOptions m_options;
    QTextStream &m_log;
    std::mt19937 m_random;
    ReportWriter m_reports;
    AlarmBook m_alarms;
    QList<ControllerModel> m_models;
    std::vector<std::unique_ptr<Controller>> m_controllers;
    QHash<qint64, Controller *> m_byId;
    qint64 m_tick = 0;
    QDateTime m_lastTick;
};

} // namespace sim
