/*
 * Stores controller reports in SQLite through three statements prepared once in the constructor
 * and reused for every call. writeState keeps one TempState row per controller by trying an UPDATE
 * and falling back to an INSERT when no row matched; writeSample appends a TempCheck history row.
 * bindState fills the nineteen numbered parameters shared by both TempState statements.
 */
#include "ReportWriter.h"

#include <sqlite3.h>

namespace sim {

namespace {

// ?1 ControllerID, ?2 SerialNo, ?3 CheckDate, ?4 Temp, ?5 SetTemp, ?6..?10 DIn1..5,
// ?11..?15 DOut1..5, ?16 DefrostMode, ?17 DefrostState, ?18 PowerState, ?19 Err
void bindState(Statement &s, qint64 controllerId, const QString &serial, const Reading &r,
               const QString &time)
{
    // Parameters are numbered explicitly, so the UPDATE can use ?1 in its WHERE clause while the
    // INSERT lists it first.
    s.bind(1, controllerId).bind(2, serial).bind(3, time).bind(4, r.temp).bind(5, r.setTemp);
    // Five input and five output flags: k from 0 to 4 maps to ?6..?10 and ?11..?15.
    for (int k = 0; k < 5; ++k) {
        s.bind(6 + k, r.inputs[size_t(k)]);
        s.bind(11 + k, r.outputs[size_t(k)]);
    }
    s.bind(16, r.defrostMode).bind(17, r.defrostState).bind(18, r.power).bind(19, r.err);
}

} // namespace

ReportWriter::ReportWriter(sqlite3 *db)
    : m_db(db),
      m_updateState(db, "UPDATE TempState SET SerialNo = ?2, CheckDate = ?3, Temp = ?4, "
                        "SetTemp = ?5, DIn1 = ?6, DIn2 = ?7, DIn3 = ?8, DIn4 = ?9, DIn5 = ?10, "
                        "DOut1 = ?11, DOut2 = ?12, DOut3 = ?13, DOut4 = ?14, DOut5 = ?15, "
                        "DefrostMode = ?16, DefrostState = ?17, PowerState = ?18, Err = ?19 "
                        "WHERE ControllerID = ?1"),
      m_insertState(db, "INSERT INTO TempState(ControllerID, SerialNo, CheckDate, Temp, SetTemp, "
                        "DIn1, DIn2, DIn3, DIn4, DIn5, DOut1, DOut2, DOut3, DOut4, DOut5, "
                        "DefrostMode, DefrostState, PowerState, Err) VALUES(?1, ?2, ?3, ?4, ?5, "
                        "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)"),
      m_insertSample(db, "INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, DOut2, "
                         "DOut3, DOut4, DOut5, DefrostMode, DefrostState, Err) "
                         "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
{
}

void ReportWriter::writeState(qint64 controllerId, const QString &serial, const Reading &reading,
                              const QString &time)
{
    bindState(m_updateState, controllerId, serial, reading, time);
    m_updateState.run();
    // sqlite3_changes counts the rows touched by the last completed statement on this connection,
    // so 0 means this controller has no TempState row yet; the row is then created.
    if (sqlite3_changes(m_db) > 0)
        return;
    bindState(m_insertState, controllerId, serial, reading, time);
    m_insertState.run();
}

void ReportWriter::writeSample(const QString &serial, const Reading &r, const QString &time)
{
    Statement &s = m_insertSample;
    s.bind(1, serial).bind(2, time).bind(3, r.temp).bind(4, r.setTemp);
    // TempCheck keeps only the outputs, at ?5..?9; inputs and power aren't stored in the history.
    for (int k = 0; k < 5; ++k)
        s.bind(5 + k, r.outputs[size_t(k)]);
    s.bind(10, r.defrostMode).bind(11, r.defrostState).bind(12, r.err);
    s.run();
}

} // namespace sim
