#pragma once

#include "Statement.h"
#include "ThermalModel.h"

namespace sim {

// Writes what a controller reports: its latest state (one TempState row a controller, created
// on its first report) and its history samples (TempCheck). Times are stored date-time texts.
class ReportWriter {
public:
    explicit ReportWriter(sqlite3 *db);

    void writeState(qint64 controllerId, const QString &serial, const Reading &reading,
                    const QString &time);
    void writeSample(const QString &serial, const Reading &reading, const QString &time);

private:
    sqlite3 *m_db;
    Statement m_updateState;
    Statement m_insertState;
    Statement m_insertSample;
};

} // namespace sim
