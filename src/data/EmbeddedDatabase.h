#pragma once

#include "data/DatabaseError.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

namespace data {

// An embedded database file (SQLite), opened in WAL mode with a busy time-out so that the console
// and the data-server simulator can use the same file at once. A new file gets the schema of the
// shared database, its indexes and the model catalogue; opening an existing file leaves its rows
// alone. The T-SQL functions used by the console's statements are registered on every handle:
//   UPPER(text), LOWER(text)   with Unicode case mapping
//   COLLATE TARVINE_CI         sign-in IDs compared by Unicode case folding (MasterUser.LoginID,
//                              tb_user_info.user_id; unique index UX_MasterUser_LoginID)
//   GETDATE()                  the embedded server clock in stored form "yyyy-MM-dd hh:mm:ss.zzz"
//   tsql_adddays(value, days)  a stored date-time moved by (fractional) days
//   tsql_format(value, format) FORMAT of a stored date-time with a .NET pattern ('yyyy-MM-dd
//   HH:mm:ss')
//
// Tables (column types are SQLite affinities; date-times are stored-form texts, flags 0 / 1):
//   MasterUser(UserID PK, MasterID, LoginID TARVINE_CI UNIQUE, Password, Name, Position, IsUsable,
//              WritingDateTime, ModifiedDateTime)
//   tb_user_info(user_id TARVINE_CI, push_token, reg_date)
//   PushData(No PK, Token, Title, Msg, InsertTime)
//   ControllerInfo(ControllerID PK, SerialNo, Serial, MasterID, ModelCODE, ControllerName,
//   TempName,
//              SetTempName, In1..In5, Out1..Out5, HighTemp, LowTemp, Alarm, AlarmX,
//              WritingDateTime)
//   Model(Code PK, ModelID, Name NOCASE, InCount, OutCount, DetailCount, K1Name..K5Name,
//              K1Color2..K5Color2 (24-bit RGB), K1Index..K5Index (1..5), SetCountHigh, SetCountLow)
//   ModelDetail(No PK, ModelID, K1..K5, Name)
//   TempState(No PK, SerialNo, ControllerID, CheckDate, Temp, SetTemp, DIn1..DIn5, DOut1..DOut5,
//              DefrostMode, DefrostState, PowerState, Err)       -- latest state, one row a
//              controller
//   TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1..DOut5, DefrostMode, DefrostState, Err)
//   Alarm(No PK, ControllerID, ErrCode, StartTime, EndTime, CheckTime)
//   PC_VERSION(VERSION)                                          -- one row, "v1.0.1"
//   ControllerCommand: the commands queued by usp_Controller 'T' and 'P' for the data server
//     No           INTEGER PK   order of queueing
//     ControllerID INTEGER      the controller
//     SerialNo     TEXT         its ControllerInfo.SerialNo at the time of queueing
//     Command      TEXT         'T' = set point, 'P' = power and defrost state
//     SetTemp      REAL         'T': the new set point; NULL for 'P'
//     PowerState   INTEGER      'P': wanted power state (0 / 1); NULL for 'T'
//     Defrost      INTEGER      'P': wanted defrost state (0 / 1); NULL for 'T'
//     RequestTime  TEXT         GETDATE() of the queueing
//     DoneTime     TEXT         NULL while pending; the consumer sets it when it has applied the
//     row
//   AlarmAck: who acknowledged an alarm record, when and what was done (one row per alarm)
//     No           INTEGER PK
//     AlarmNo      INTEGER      the Alarm.No acknowledged; unique, a second row for it is dropped
//     ControllerID INTEGER      the alarm's controller at the time
//     UserID, LoginID, UserName the account that acknowledged, copied so the row outlives it
//     AckTime      TEXT         GETDATE() of the acknowledgement
//     ReasonCode   INTEGER      the preset action chosen (see alarms::AckReasons)
//     Comment      TEXT         the action as shown, never empty
//   AlarmSetting(MasterID PK, UnackMinutes)   minutes after which an unacknowledged active alarm
//                                             is pushed to the administrator; 0: never
//   AlarmEscalation(No PK, AlarmNo UNIQUE (a second row is dropped), MasterID, EscalateTime,
//                   Claim)                    the alarms pushed so, once each; Claim marks the rows
//                                             one usp_Alarm 'E' call wrote
//   AuditLog: every change made from the console, one hash chain per owner (data/AuditTrail.h)
//     No PK, MasterID, UserID, LoginID, PCName, EventTime (GETDATE() to the second), Action,
//     ControllerID (NULL when none), Target, OldValue, NewValue, PrevHash, RowHash
//   ControllerStatus: each controller's fleet status, kept by triggers (data/EmbeddedStatus.h)
//   SerialNo columns compare with trailing blanks ignored (RTRIM), as SQL Server compares texts.
// A handle is used by one thread at a time (it is opened without SQLite's own locking); other
// threads and programs open their own.
class EmbeddedDatabase {
public:
    // The clock behind GETDATE(); an empty one is the PC's clock. The console gives its Clock,
    // tests a fixed server time.
    using ServerClock = std::function<QDateTime()>;

    // Opens (and when new, creates) the file; throws DatabaseError.
    static std::unique_ptr<EmbeddedDatabase> open(const QString &path,
                                                  ServerClock serverClock = {});
    ~EmbeddedDatabase();
    EmbeddedDatabase(const EmbeddedDatabase &) = delete;
    EmbeddedDatabase &operator=(const EmbeddedDatabase &) = delete;

    const QString &path() const { return m_path; }

    // The raw handle, for bulk inserts by fixtures and tools (wrap them in a transaction).
    sqlite3 *handle() const { return m_db; }

    // Runs statements that return no rows (SQLite syntax); throws DatabaseError.
    void exec(const QString &sql);

    // What GETDATE() gives on this handle.
    QDateTime serverNow() const;

    static constexpr int BusyTimeoutMs = 5000;
    // Collation of sign-in IDs: Unicode case folding (registered on every handle).
    static constexpr const char *CaseInsensitiveCollation = "TARVINE_CI";
    // Model given to a serial number that usp_Controller 'F' meets for the first time.
    static constexpr const char *DefaultModelCode = "RZ410";

private:
    EmbeddedDatabase(QString path, sqlite3 *db, ServerClock serverClock);
    void createSchema();
    void guardLoginIds();

    QString m_path;
    sqlite3 *m_db;
    ServerClock m_serverClock;
};

// Runs SQLite statements without rows on a handle; throws DatabaseError with SQLite's message.
void execSql(sqlite3 *db, const QString &sql);

// Writes that happen together or not at all. Outside a transaction it begins an IMMEDIATE one:
// the write lock is taken before the first read, so a writer that reads first (the last hash of
// an audit chain, a row it is about to change) never finds its snapshot outdated by another
// program's write; it waits for the lock instead (busy time-out). Inside a transaction it is a
// savepoint. Rolled back when destroyed uncommitted.
class WriteTransaction {
public:
    explicit WriteTransaction(sqlite3 *db); // throws DatabaseError
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;
    void commit(); // throws DatabaseError

private:
    sqlite3 *m_db;
    bool m_outermost;
    bool m_done = false;
};

// The DatabaseError of a SQLite result code on a handle: its kind, and the handle's file.
DatabaseError sqliteFailure(sqlite3 *db, int resultCode, const QString &message);

} // namespace data
