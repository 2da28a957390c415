/*
 * Opens the embedded SQLite file and shapes each connection to accept SQL written for SQL Server.
 * open creates the directory, restricts the files to their owner and opens the handle. It then
 * registers the functions and collation, switches to WAL, creates the schema, status and catalogue
 * in one transaction, and adds the unique sign-in ID index. The registered functions supply
 * GETDATE from the object's server clock, Unicode UPPER and LOWER, day arithmetic, date-time
 * normalising and FORMAT. execSql and WriteTransaction run SQL for the other data files and turn
 * SQLite failures into DatabaseError with the file's path.
 */
#include "data/EmbeddedDatabase.h"

#include "data/DatabaseError.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedCatalogue.h"
#include "data/EmbeddedStatus.h"

#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data {

namespace {

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT copies the bytes before utf8 is destroyed.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString argumentText(sqlite3_value *value)
{
    // The text is taken before its byte count; a NULL argument gives an empty string.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

// Text is parsed as a date-time, a number is read as a day number, and anything else gives an
// invalid value.
QDateTime argumentDateTime(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT:
        return parseDateTime(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return fromDayNumber(sqlite3_value_double(value));
    default:
        return {};
    }
}

void getdateFunction(sqlite3_context *context, int, sqlite3_value **)
{
    // The database pointer is the user data given at registration. The function is not marked
    // deterministic, so each call reads the clock again.
    const auto *database = static_cast<const EmbeddedDatabase *>(sqlite3_user_data(context));
    resultText(context, storedDateTime(database->serverNow()));
}

void adddaysFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    const QDateTime base = argumentDateTime(argv[0]);
    // A date that does not parse, or a NULL day count, gives NULL.
    if (!base.isValid() || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Wall-clock arithmetic, as SQL Server's datetime has no time zone.
    const QDateTime naive(base.date(), base.time(), Qt::UTC);
    // Fractional days are kept: 1.5 days is 129,600,000 ms, and the cast drops any part below a
    // millisecond.
    const auto msecs = qint64(sqlite3_value_double(argv[1]) * 86400000.0);
    const QDateTime moved = naive.addMSecs(msecs);
    // The moved fields are put back into a local-time QDateTime with the same wall clock before
    // being written in stored form.
    resultText(context, storedDateTime(QDateTime(moved.date(), moved.time())));
}

// FORMAT(value, pattern) of SQL Server for date-times, with the .NET custom format letters.
QString formatDateTime(const QDateTime &v, const QString &pattern)
{
    QString out;
    const QDate d = v.date();
    const QTime t = v.time();
    auto pad = [](int value, int width) {
        return QString::number(value).rightJustified(width, QLatin1Char('0'));
    };
    qsizetype i = 0;
    // The pattern is read in runs of one repeated character, and each run is one field. At
    // 14:07:05, "hh:mm tt" splits into hh, :, mm, space, tt and gives "02:07 PM".
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        const int n = int(run);
        switch (c.unicode()) {
        case u'y':
            // One or two y give the year modulo 100, padded to the run. Three or more give the
            // full year, padded to that width.
            out += n <= 2 ? pad(d.year() % 100, n) : pad(d.year(), n);
            break;
        case u'M':
            // Runs longer than two still print two digits, here and for d, H, h, m and s.
            out += pad(d.month(), qMin(n, 2));
            break;
        case u'd':
            out += pad(d.day(), qMin(n, 2));
            break;
        case u'H':
            out += pad(t.hour(), qMin(n, 2));
            break;
        case u'h':
            out += pad(t.hour() % 12 == 0 ? 12 : t.hour() % 12, qMin(n, 2));
            break;
        case u'm':
            out += pad(t.minute(), qMin(n, 2));
            break;
        case u's':
            out += pad(t.second(), qMin(n, 2));
            break;
        case u'f':
            // Milliseconds are padded to three digits, then cut to the run: 7 ms gives "0" for f
            // and "007" for fff.
            out += pad(t.msec(), 3).left(qMin(n, 3));
            break;
        case u't':
            out += (t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM")).left(qMin(n, 2));
            break;
        // Text between quotes is copied as it is, and the run moves past the closing quote. An
        // unclosed quote copies the rest of the pattern.
        case u'\'': {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            run = (end < 0 ? pattern.size() : end + 1) - i;
            break;
        }
        default:
            // Any other character is copied as many times as it repeats.
            out += QString(n, c);
        }
        i += run;
    }
    return out;
}

// A text parameter compared with or written into a date-time column: the stored form when it is
// a date-time text, anything else unchanged.
void datetimeFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    // Numbers and NULL pass through unchanged; only text is normalised.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    QString text = argumentText(argv[0]);
    normalizeDateTimeText(text);
    resultText(context, text);
}

void formatFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    const QDateTime value = argumentDateTime(argv[0]);
    // A value that does not read as a date-time gives NULL.
    if (!value.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    resultText(context, formatDateTime(value, argumentText(argv[1])));
}

// UPPER and LOWER with Unicode case mapping, as SQL Server's (SQLite's own map ASCII only).
template <QString (QString::*Map)() const &>
void caseFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    // NULL stays NULL. A number is read as its text and returned as text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    resultText(context, (argumentText(argv[0]).*Map)());
}

// Text comparison without regard to letter case by Unicode case folding ("café" = "CAFÉ"), the
// way SQL Server's default case-insensitive collations compare sign-in IDs.
int caseInsensitiveCollation(void *, int sizeA, const void *a, int sizeB, const void *b)
{
    const QString left = QString::fromUtf8(static_cast<const char *>(a), sizeA);
    const QString right = QString::fromUtf8(static_cast<const char *>(b), sizeB);
    const int order = left.compare(right, Qt::CaseInsensitive);
    // The sign of Qt's comparison is narrowed to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void registerFunctions(sqlite3 *db, EmbeddedDatabase *database)
{
    // The collation and functions belong to this handle. open registers them before running any
    // SQL.
    sqlite3_create_collation_v2(db, EmbeddedDatabase::CaseInsensitiveCollation, SQLITE_UTF8,
                                nullptr, caseInsensitiveCollation, nullptr);
    const int deterministic = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Registering upper and lower replaces SQLite's built-in functions of the same name and
    // argument count on this handle.
    sqlite3_create_function_v2(db, "upper", 1, deterministic, nullptr,
                               caseFunction<&QString::toUpper>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lower", 1, deterministic, nullptr,
                               caseFunction<&QString::toLower>, nullptr, nullptr, nullptr);
    const int flags = SQLITE_UTF8;
    // GETDATE receives the database as user data and is not deterministic, since its value changes
    // with the clock.
    sqlite3_create_function_v2(db, "GETDATE", 0, flags, database, getdateFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "tsql_adddays", 2, flags | SQLITE_DETERMINISTIC, nullptr,
                               adddaysFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_datetime", 1, flags | SQLITE_DETERMINISTIC, nullptr,
                               datetimeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_format", 2, flags | SQLITE_DETERMINISTIC, nullptr,
                               formatFunction, nullptr, nullptr, nullptr);
}

// Every statement uses IF NOT EXISTS, so running the script on an existing file leaves its tables
// and indexes as they are. The SerialNo columns use RTRIM, which ignores trailing spaces when
// comparing.
const char *const SchemaSql = R"SQL(
CREATE TABLE IF NOT EXISTS MasterUser (
    UserID INTEGER PRIMARY KEY AUTOINCREMENT,
    MasterID INTEGER NOT NULL DEFAULT 0,
    LoginID TEXT COLLATE TARVINE_CI,
    Password TEXT,
    Name TEXT,
    Position TEXT,
    IsUsable INTEGER DEFAULT 0,
    WritingDateTime TEXT,
    ModifiedDateTime TEXT);
CREATE INDEX IF NOT EXISTS IX_MasterUser_MasterID ON MasterUser(MasterID);

CREATE TABLE IF NOT EXISTS tb_user_info (
    user_id TEXT COLLATE TARVINE_CI,
    push_token TEXT,
    reg_date TEXT);

CREATE TABLE IF NOT EXISTS PushData (
    No INTEGER PRIMARY KEY AUTOINCREMENT,
    Token TEXT,
    Title TEXT,
    Msg TEXT,
    InsertTime TEXT);

CREATE TABLE IF NOT EXISTS Model (
    Code TEXT PRIMARY KEY,
    ModelID INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    InCount INTEGER DEFAULT 0,
    OutCount INTEGER DEFAULT 0,
    DetailCount INTEGER DEFAULT 0,
    K1Name TEXT, K2Name TEXT, K3Name TEXT, K4Name TEXT, K5Name TEXT,
    K1Color2 INTEGER, K2Color2 INTEGER, K3Color2 INTEGER, K4Color2 INTEGER, K5Color2 INTEGER,
    K1Index INTEGER, K2Index INTEGER, K3Index INTEGER, K4Index INTEGER, K5Index INTEGER,
    SetCountHigh REAL,
    SetCountLow REAL);

CREATE TABLE IF NOT EXISTS ModelDetail (
    No INTEGER PRIMARY KEY AUTOINCREMENT,
    ModelID INTEGER NOT NULL,
    K1 INTEGER DEFAULT 0, K2 INTEGER DEFAULT 0, K3 INTEGER DEFAULT 0,
    K4 INTEGER DEFAULT 0, K5 INTEGER DEFAULT 0,
    Name TEXT);
CREATE INDEX IF NOT EXISTS IX_ModelDetail_ModelID ON ModelDetail(ModelID);

CREATE TABLE IF NOT EXISTS ControllerInfo (
    ControllerID INTEGER PRIMARY KEY AUTOINCREMENT,
    SerialNo TEXT COLLATE RTRIM,
    Serial TEXT,
    MasterID INTEGER DEFAULT -1,
    ModelCODE TEXT,
    ControllerName TEXT DEFAULT '',
    TempName TEXT DEFAULT '현재온도',
    SetTempName TEXT DEFAULT '설정온도',
    In1 TEXT, In2 TEXT, In3 TEXT, In4 TEXT, In5 TEXT,
    Out1 TEXT, Out2 TEXT, Out3 TEXT, Out4 TEXT, Out5 TEXT,
    HighTemp REAL DEFAULT 50.0,
    LowTemp REAL DEFAULT -10.0,
    Alarm INTEGER DEFAULT 1,
    AlarmX INTEGER DEFAULT 0,
    WritingDateTime TEXT);
CREATE INDEX IF NOT EXISTS IX_ControllerInfo_MasterID ON ControllerInfo(MasterID);
CREATE INDEX IF NOT EXISTS IX_ControllerInfo_SerialNo ON ControllerInfo(SerialNo);

CREATE TABLE IF NOT EXISTS TempState (
    No INTEGER PRIMARY KEY AUTOINCREMENT,
    SerialNo TEXT COLLATE RTRIM,
    ControllerID INTEGER,
    CheckDate TEXT,
    Temp REAL,
    SetTemp REAL,
    DIn1 INTEGER, DIn2 INTEGER, DIn3 INTEGER, DIn4 INTEGER, DIn5 INTEGER,
    DOut1 INTEGER, DOut2 INTEGER, DOut3 INTEGER, DOut4 INTEGER, DOut5 INTEGER,
    DefrostMode INTEGER,
    DefrostState INTEGER,
    PowerState INTEGER,
    Err TEXT);
CREATE INDEX IF NOT EXISTS IX_TempState_SerialNo ON TempState(SerialNo);
CREATE INDEX IF NOT EXISTS IX_TempState_ControllerID ON TempState(ControllerID);

CREATE TABLE IF NOT EXISTS TempCheck (
    SerialNo TEXT COLLATE RTRIM,
    CheckDate TEXT,
    Temp REAL,
    SetTemp REAL,
    DOut1 INTEGER, DOut2 INTEGER, DOut3 INTEGER, DOut4 INTEGER, DOut5 INTEGER,
    DefrostMode INTEGER,
    DefrostState INTEGER,
    Err TEXT);
CREATE INDEX IF NOT EXISTS IX_TempCheck_SerialNo_CheckDate ON TempCheck(SerialNo, CheckDate);
CREATE INDEX IF NOT EXISTS IX_TempCheck_CheckDate ON TempCheck(CheckDate);

CREATE TABLE IF NOT EXISTS Alarm (
    No INTEGER PRIMARY KEY AUTOINCREMENT,
    ControllerID INTEGER,
    ErrCode TEXT,
    StartTime TEXT,
    EndTime TEXT,
    CheckTime TEXT);
CREATE INDEX IF NOT EXISTS IX_Alarm_ControllerID_StartTime ON Alarm(ControllerID, StartTime);
-- The alarm list's order (newest start first, the key among equal starts: the key is the rowid,
-- which the index holds), so a page of the list is read without sorting the owner's alarms.
CREATE INDEX IF NOT EXISTS IX_Alarm_StartTime ON Alarm(StartTime);

CREATE TABLE IF NOT EXISTS PC_VERSION (
    VERSION TEXT);

CREATE TABLE IF NOT EXISTS ControllerCommand (
    No INTEGER PRIMARY KEY AUTOINCREMENT,
    ControllerID INTEGER NOT NULL,
    SerialNo TEXT COLLATE RTRIM,
    Command TEXT NOT NULL,
    SetTemp REAL,
    PowerState INTEGER,
    Defrost INTEGER,
    RequestTime TEXT NOT NULL,
    DoneTime TEXT);
CREATE INDEX IF NOT EXISTS IX_ControllerCommand_Pending ON ControllerCommand(DoneTime, No);

CREATE TABLE IF NOT EXISTS ReportLog (
    No INTEGER PRIMARY KEY AUTOINCREMENT,
    MasterID INTEGER NOT NULL,
    ControllerID INTEGER NOT NULL,
    SerialNo TEXT COLLATE RTRIM,
    FromTime TEXT NOT NULL,
    ToTime TEXT NOT NULL,
    ContentHash TEXT NOT NULL,
    LoginID TEXT,
    IssuedTime TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS IX_ReportLog_ControllerID_FromTime ON ReportLog(ControllerID, FromTime);

CREATE TABLE IF NOT EXISTS AlarmAck (
    No INTEGER PRIMARY KEY AUTOINCREMENT,
    AlarmNo INTEGER NOT NULL UNIQUE ON CONFLICT IGNORE,
    ControllerID INTEGER NOT NULL,
    UserID INTEGER NOT NULL,
    LoginID TEXT,
    UserName TEXT,
    AckTime TEXT NOT NULL,
    ReasonCode INTEGER NOT NULL,
    Comment TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS IX_AlarmAck_ControllerID ON AlarmAck(ControllerID);
-- The active alarms of a controller without stepping through its year of ended ones (the
-- dashboard reads them at every refresh).
CREATE INDEX IF NOT EXISTS IX_Alarm_Active ON Alarm(ControllerID)
    WHERE EndTime IS NULL OR EndTime = '';
-- The same records found by their end time (IX_Alarm_EndTime of the SQL Server scripts): the
-- dashboard's count of unacknowledged records of the whole owner reads them from here, two index
-- searches, and goes from each record to its controller.
CREATE INDEX IF NOT EXISTS IX_Alarm_EndTime ON Alarm(EndTime, ControllerID)
    WHERE EndTime IS NULL OR EndTime = '';

CREATE TABLE IF NOT EXISTS AlarmSetting (
    MasterID INTEGER PRIMARY KEY,
    UnackMinutes INTEGER NOT NULL DEFAULT 0);

CREATE TABLE IF NOT EXISTS AlarmEscalation (
    No INTEGER PRIMARY KEY AUTOINCREMENT,
    AlarmNo INTEGER NOT NULL UNIQUE ON CONFLICT IGNORE,
    MasterID INTEGER NOT NULL,
    EscalateTime TEXT NOT NULL,
    Claim TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS AuditLog (
    No INTEGER PRIMARY KEY AUTOINCREMENT,
    MasterID INTEGER NOT NULL,
    UserID INTEGER NOT NULL,
    LoginID TEXT NOT NULL,
    PCName TEXT NOT NULL,
    EventTime TEXT NOT NULL,
    Action TEXT NOT NULL,
    ControllerID INTEGER,
    Target TEXT NOT NULL,
    OldValue TEXT NOT NULL,
    NewValue TEXT NOT NULL,
    PrevHash TEXT NOT NULL,
    RowHash TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS IX_AuditLog_MasterID_No ON AuditLog(MasterID, No);
)SQL";

} // namespace

DatabaseError sqliteFailure(sqlite3 *db, int resultCode, const QString &message)
{
    DatabaseError error(message, failureKindOfSqlite(resultCode));
    // SQLite reports an empty name for a temporary or in-memory database, and no path is attached
    // then.
    const char *file = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (file && *file)
        error.at(QString::fromUtf8(file));
    return error;
}

void execSql(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message sqlite3_exec returns is preferred. Freeing a null message does nothing.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw sqliteFailure(db, sqlite3_extended_errcode(db), message);
    }
}

// With autocommit on, no transaction is open, and BEGIN IMMEDIATE takes the write lock at once.
// Inside an open transaction, a savepoint nests the write.
WriteTransaction::WriteTransaction(sqlite3 *db) : m_db(db), m_outermost(sqlite3_get_autocommit(db))
{
    execSql(db, m_outermost ? QStringLiteral("BEGIN IMMEDIATE")
                            : QStringLiteral("SAVEPOINT tarvine_write"));
}

WriteTransaction::~WriteTransaction()
{
    // A committed transaction leaves nothing to undo.
    if (m_done)
        return;
    // For a savepoint, ROLLBACK TO undoes its changes and RELEASE removes it, leaving the outer
    // transaction open. Errors are ignored here.
    sqlite3_exec(m_db,
                 m_outermost ? "ROLLBACK" : "ROLLBACK TO tarvine_write; RELEASE tarvine_write",
                 nullptr, nullptr, nullptr);
}

void WriteTransaction::commit()
{
    // m_done is set only after the commit succeeds, so a failed commit is still rolled back by the
    // destructor.
    execSql(m_db, m_outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE tarvine_write"));
    m_done = true;
}

EmbeddedDatabase::EmbeddedDatabase(QString path, sqlite3 *db, ServerClock serverClock)
    : m_path(std::move(path)), m_db(db), m_serverClock(std::move(serverClock))
{
}

EmbeddedDatabase::~EmbeddedDatabase()
{
    // close_v2 defers the close while statements of the handle are still open.
    sqlite3_close_v2(m_db);
}

// The file holds every account's password: it, and the -wal and -shm files SQLite makes beside it
// (with the file's own permissions), are for their owner only. A new file is created so before
// SQLite opens it; an existing one that others could read is closed to them.
static void keepForOwnerOnly(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL creates the file only when none exists, with mode 0600 (the umask can only narrow
    // it), and fails when the file is already there.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // Existing main, -wal and -shm files owned by this user lose their group and other bits: 0644
    // becomes 0600. Files owned by others, or absent, are left alone.
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const QByteArray file = name + suffix;
        struct stat status {};
        if (::stat(file.constData(), &status) == 0 && status.st_uid == ::geteuid() &&
            (status.st_mode & 077) != 0)
            ::chmod(file.constData(), status.st_mode & 0700);
    }
}

std::unique_ptr<EmbeddedDatabase> EmbeddedDatabase::open(const QString &path,
                                                         ServerClock serverClock)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        QDir().mkpath(info.absolutePath());
    keepForOwnerOnly(path);
    sqlite3 *db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is closed here; closing null
    // does nothing.
    if (rc != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DatabaseError(message + QStringLiteral(" (") + path + QLatin1Char(')'),
                            failureKindOfSqlite(rc))
            .at(path);
    }
    // Owned from here on, so a throw from any later step closes the handle through the destructor.
    std::unique_ptr<EmbeddedDatabase> database(
        new EmbeddedDatabase(path, db, std::move(serverClock)));
    // Waits up to BusyTimeoutMs for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // Extended codes give failureKindOfSqlite finer codes to classify.
    sqlite3_extended_result_codes(db, 1);
    // GETDATE reads the clock of this object, which lives as long as the handle.
    registerFunctions(db, database.get());
    // WAL lets readers go on while one connection writes.
    database->exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"));
    // The schema comes first, because the sign-in index needs MasterUser.
    database->createSchema();
    database->guardLoginIds();
    return database;
}

void EmbeddedDatabase::exec(const QString &sql)
{
    execSql(m_db, sql);
}

void EmbeddedDatabase::createSchema()
{
    // IMMEDIATE: two programs opening a new file at once create it one after the other.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Any failure undoes the whole creation and rethrows, leaving the file as it was.
    try {
        exec(QString::fromUtf8(SchemaSql));
        createControllerStatus(m_db);
        fillCatalogue(m_db);
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void EmbeddedDatabase::guardLoginIds()
{
    // The last guard against two accounts with one sign-in ID (in any letter case). A file that
    // already holds such a pair keeps working without it; the console's own checks still apply.
    try {
        exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UX_MasterUser_LoginID "
                            "ON MasterUser(LoginID COLLATE TARVINE_CI)"));
    } catch (const DatabaseError &error) {
        // Only a refusal is tolerated; any other failure propagates.
        if (error.kind() != FailureKind::Refused)
            throw;
    }
}

QDateTime EmbeddedDatabase::serverNow() const
{
    // Without a server clock, the local current time is used.
    return m_serverClock ? m_serverClock() : QDateTime::currentDateTime();
}

} // namespace data
