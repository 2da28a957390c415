/*
 * Keeps ControllerStatus, a per-controller summary table in an SQLite file, in step with the rows
 * it is computed from. StatusTableSql creates the table, its indexes and the view
 * ControllerStatusSource that computes each controller's row. statusTriggers builds one trigger
 * per kind of write, and each body is an upsert produced by refreshWhere that copies fresh rows
 * from the view into the table. createControllerStatus runs only when the table is missing: it
 * creates the schema, then the triggers, then fills every controller once.
 */
#include "data/EmbeddedStatus.h"

#include "data/EmbeddedDatabase.h"

#include <QStringList>
#include <sqlite3.h>

namespace data {

namespace {

// The view also yields SerialNo, which the table lacks; it serves only in the WHERE of the state
// report triggers. A controller without any TempState row joins to NULLs: StateNo stays NULL,
// PowerState becomes 0, LastReport becomes the 1900 date, and InAlarm is 0 because S.Err = '001'
// and the Temp comparisons are NULL, so the CASE takes ELSE.
const char *const StatusTableSql = R"SQL(
CREATE TABLE ControllerStatus (
    ControllerID INTEGER PRIMARY KEY,
    MasterID INTEGER,
    StateNo INTEGER,
    InAlarm INTEGER NOT NULL DEFAULT 0,
    PowerState INTEGER NOT NULL DEFAULT 0,
    LastReport TEXT NOT NULL DEFAULT '1900-01-01 00:00:00.000',
    AlarmX INTEGER,
    AlarmOn INTEGER,
    Active INTEGER NOT NULL DEFAULT 0,
    Unacked INTEGER NOT NULL DEFAULT 0);
-- Each count of the title bar is a range of one index over only the counted controllers of the
-- owner; where the range is in controller order its first entry is the first such controller.
CREATE INDEX IX_ControllerStatus_InAlarm ON ControllerStatus(MasterID, InAlarm, ControllerID);
CREATE INDEX IX_ControllerStatus_PowerState
    ON ControllerStatus(MasterID, PowerState, LastReport, ControllerID);
CREATE INDEX IX_ControllerStatus_AlarmX ON ControllerStatus(MasterID, AlarmX, ControllerID);
CREATE INDEX IX_ControllerStatus_Active
    ON ControllerStatus(MasterID, Active, Unacked, AlarmOn, ControllerID);

-- A controller's status as computed from its rows: the latest report is the largest No of its
-- serial number, as the dashboard's page reads it.
CREATE VIEW ControllerStatusSource AS
SELECT C.ControllerID AS ControllerID, C.SerialNo AS SerialNo, C.MasterID AS MasterID,
       S.No AS StateNo,
       CASE WHEN S.Err = '001' OR S.Temp > C.HighTemp OR S.Temp < C.LowTemp THEN 1 ELSE 0 END
           AS InAlarm,
       IFNULL(S.PowerState, 0) AS PowerState,
       IFNULL(S.CheckDate, '1900-01-01 00:00:00.000') AS LastReport, C.AlarmX AS AlarmX,
       C.Alarm AS AlarmOn,
       (SELECT Count(*) FROM Alarm AS A
         WHERE A.ControllerID = C.ControllerID AND (A.EndTime IS NULL OR A.EndTime = ''))
           AS Active,
       (SELECT Count(*) FROM Alarm AS A
         WHERE A.ControllerID = C.ControllerID AND (A.EndTime IS NULL OR A.EndTime = '')
           AND NOT EXISTS (SELECT 1 FROM AlarmAck AS K WHERE K.AlarmNo = A.No)) AS Unacked
  FROM ControllerInfo AS C
  LEFT JOIN TempState AS S
    ON S.No = (SELECT Max(T.No) FROM TempState AS T WHERE T.SerialNo = C.SerialNo);
)SQL";

// One list names both the inserted and the selected columns, so its names must match the view's.
// ControllerID comes first because it is the conflict key; the default `updated` (mid(1)) is the
// other nine.
const QStringList StatusColumns = {QStringLiteral("ControllerID"), QStringLiteral("MasterID"),
                                   QStringLiteral("StateNo"),      QStringLiteral("InAlarm"),
                                   QStringLiteral("PowerState"),   QStringLiteral("LastReport"),
                                   QStringLiteral("AlarmX"),       QStringLiteral("AlarmOn"),
                                   QStringLiteral("Active"),       QStringLiteral("Unacked")};

// Written by the triggers of state reports and of alarm records: the other columns of a row are
// left as they are, which keeps the indexes on them untouched (a state report is written every
// few seconds per controller).
const QStringList ReportColumns = {QStringLiteral("StateNo"), QStringLiteral("InAlarm"),
                                   QStringLiteral("PowerState"), QStringLiteral("LastReport")};
// Active and Unacked depend only on Alarm and AlarmAck rows, so alarm and acknowledgement triggers
// rewrite just these two.
const QStringList AlarmColumns = {QStringLiteral("Active"), QStringLiteral("Unacked")};

// The one upsert of every trigger: the rows of the controllers `which` selects (a condition on
// the view's columns), computed anew; of a row already there, the columns `updated`.
QString refreshWhere(const QString &which, const QStringList &updated = StatusColumns.mid(1))
{
    QStringList updates;
    for (const QString &column : updated)
        updates << column + QStringLiteral(" = excluded.") + column;
    const QString columns = StatusColumns.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO ControllerStatus(") + columns + QStringLiteral(") SELECT ") +
           columns + QStringLiteral(" FROM ControllerStatusSource WHERE ") + which +
           QStringLiteral(" ON CONFLICT(ControllerID) DO UPDATE SET ") +
           updates.join(QStringLiteral(", ")) + QLatin1Char(';');
}

// An alarm counts as active when EndTime is NULL or empty, the same test the view's counts use;
// these become the WHEN clauses of the alarm triggers.
const QString ActiveOld = QStringLiteral("(OLD.EndTime IS NULL OR OLD.EndTime = '')");
const QString ActiveNew = QStringLiteral("(NEW.EndTime IS NULL OR NEW.EndTime = '')");

// An empty `when` creates a trigger with no WHEN clause, so it fires on every row.
struct Trigger {
    const char *name;
    QString event;
    QString when; // empty: always
    QString body;
};

// Updating ControllerInfo.ControllerID fires both the Update trigger (which upserts the new ID)
// and the Renumber trigger (which deletes the old ID's row), so the controller keeps a single row.
// In ofAlarm, %1 becomes NEW or OLD, and the subquery finds the alarm's controller; if no Alarm
// row has that No, it yields NULL and the upsert matches nothing.
std::vector<Trigger> statusTriggers()
{
    const QString ofAlarm =
        QStringLiteral("ControllerID = (SELECT ControllerID FROM Alarm WHERE No = %1.AlarmNo)");
    return {
        // State reports: every controller of the serial number (a removed registration keeps its
        // ControllerInfo row beside the new one). A report older than the latest changes nothing
        // but is recomputed all the same.
        {"TR_TempState_Status_Insert",
         QStringLiteral("AFTER INSERT ON TempState"),
         {},
         refreshWhere(QStringLiteral("SerialNo = NEW.SerialNo"), ReportColumns)},
        {"TR_TempState_Status_Update",
         QStringLiteral("AFTER UPDATE ON TempState"),
         {},
         refreshWhere(QStringLiteral("SerialNo IN (NEW.SerialNo, OLD.SerialNo)"), ReportColumns)},
        {"TR_TempState_Status_Delete",
         QStringLiteral("AFTER DELETE ON TempState"),
         {},
         refreshWhere(QStringLiteral("SerialNo = OLD.SerialNo"), ReportColumns)},
        // Controllers: owner, serial number, limits and switches.
        {"TR_ControllerInfo_Status_Insert",
         QStringLiteral("AFTER INSERT ON ControllerInfo"),
         {},
         refreshWhere(QStringLiteral("ControllerID = NEW.ControllerID"))},
        {"TR_ControllerInfo_Status_Update",
         QStringLiteral("AFTER UPDATE OF ControllerID, SerialNo, MasterID, HighTemp, LowTemp, "
                        "Alarm, AlarmX ON ControllerInfo"),
         {},
         refreshWhere(QStringLiteral("ControllerID = NEW.ControllerID"))},
        {"TR_ControllerInfo_Status_Renumber",
         QStringLiteral("AFTER UPDATE OF ControllerID ON ControllerInfo"),
         QStringLiteral("OLD.ControllerID <> NEW.ControllerID"),
         QStringLiteral("DELETE FROM ControllerStatus WHERE ControllerID = OLD.ControllerID;")},
        {"TR_ControllerInfo_Status_Delete",
         QStringLiteral("AFTER DELETE ON ControllerInfo"),
         {},
         QStringLiteral("DELETE FROM ControllerStatus WHERE ControllerID = OLD.ControllerID;")},
        // Alarm records matter while active: started, ended, hidden (ControllerID made negative)
        // or deleted. A year of ended records is written without a trigger's work.
        {"TR_Alarm_Status_Insert", QStringLiteral("AFTER INSERT ON Alarm"), ActiveNew,
         refreshWhere(QStringLiteral("ControllerID = NEW.ControllerID"), AlarmColumns)},
        {"TR_Alarm_Status_Update", QStringLiteral("AFTER UPDATE OF ControllerID, EndTime ON Alarm"),
         ActiveOld + QStringLiteral(" OR ") + ActiveNew,
         refreshWhere(QStringLiteral("ControllerID IN (NEW.ControllerID, OLD.ControllerID)"),
                      AlarmColumns)},
        {"TR_Alarm_Status_Delete", QStringLiteral("AFTER DELETE ON Alarm"), ActiveOld,
         refreshWhere(QStringLiteral("ControllerID = OLD.ControllerID"), AlarmColumns)},
        // Acknowledgements: the alarm's own controller.
        {"TR_AlarmAck_Status_Insert",
         QStringLiteral("AFTER INSERT ON AlarmAck"),
         {},
         refreshWhere(ofAlarm.arg(QStringLiteral("NEW")), AlarmColumns)},
        {"TR_AlarmAck_Status_Update",
         QStringLiteral("AFTER UPDATE OF AlarmNo ON AlarmAck"),
         {},
         refreshWhere(ofAlarm.arg(QStringLiteral("NEW")) + QStringLiteral(" OR ") +
                          ofAlarm.arg(QStringLiteral("OLD")),
                      AlarmColumns)},
        {"TR_AlarmAck_Status_Delete",
         QStringLiteral("AFTER DELETE ON AlarmAck"),
         {},
         refreshWhere(ofAlarm.arg(QStringLiteral("OLD")), AlarmColumns)},
    };
}

// Looks the name up in sqlite_master. SQLITE_STATIC suffices because the name outlives the
// statement, which is finalized before returning. True only when a row comes back.
bool tableExists(sqlite3 *db, const char *name)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                       &statement, nullptr);
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    const bool exists = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return exists;
}

} // namespace

// Only the table's presence is checked, so a file that already holds ControllerStatus is left
// exactly as it is, with nothing recreated.
void createControllerStatus(sqlite3 *db)
{
    if (tableExists(db, "ControllerStatus"))
        return;
    // The view must exist before the final fill reads it, and the table before any trigger writes
    // to it, so the schema goes first.
    execSql(db, QString::fromUtf8(StatusTableSql));
    for (const Trigger &trigger : statusTriggers()) {
        // For example: CREATE TRIGGER TR_Alarm_Status_Delete AFTER DELETE ON Alarm FOR EACH ROW
        // WHEN (OLD.EndTime IS NULL OR OLD.EndTime = '') BEGIN … END; without a condition, neither
        // FOR EACH ROW nor WHEN is written.
        const QString when = trigger.when.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" FOR EACH ROW WHEN ") + trigger.when;
        execSql(db, QStringLiteral("CREATE TRIGGER ") + QString::fromLatin1(trigger.name) +
                        QLatin1Char(' ') + trigger.event + when + QStringLiteral(" BEGIN ") +
                        trigger.body + QStringLiteral(" END;"));
    }
    // A file written before the table existed: every controller it already holds.
    execSql(db, refreshWhere(QStringLiteral("true")));
}

} // namespace data
