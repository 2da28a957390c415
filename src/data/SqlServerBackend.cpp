#include "data/SqlServerBackend.h"

#include "data/DatabaseError.h"
#include "data/DateTimeText.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"
#include "data/TsqlAdapter.h"

#include <QAtomicInt>
#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <sql.h>
#include <sqlext.h>

namespace data {

namespace {

QString errorText(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
}

// The ODBC handle a QODBC driver or result hands out, or null.
SQLHANDLE odbcHandle(const QVariant &handle)
{
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(SQLHANDLE)))
        return nullptr;
    return *static_cast<const SQLHANDLE *>(handle.constData());
}

// unixODBC's calls that Qt's SQL interface has no word for. The console does not link the driver
// manager, so a console on the embedded database never loads it; it is loaded here before Qt's
// ODBC driver is, with its symbols global: the SQL Server driver that it loads later exports the
// same call names, and Qt's driver must keep reaching the manager, not the driver behind it.
// Null where it cannot be loaded: no diagnosis, and no link taken as dead.
struct DriverManager {
    decltype(&SQLGetDiagRec) getDiagRec = nullptr;
    decltype(&SQLGetConnectAttr) getConnectAttr = nullptr;
};

const DriverManager &driverManager()
{
    static const DriverManager calls = [] {
        QLibrary odbc(QStringLiteral("odbc"), 2);
        odbc.setLoadHints(QLibrary::ExportExternalSymbolsHint);
        return DriverManager{
            reinterpret_cast<decltype(&SQLGetDiagRec)>(odbc.resolve("SQLGetDiagRec")),
            reinterpret_cast<decltype(&SQLGetConnectAttr)>(odbc.resolve("SQLGetConnectAttr"))};
    }();
    return calls;
}

// The first error record of a handle (warnings, class 01, skipped). QSqlError carries neither
// the SQLSTATE nor, of several records, the first one's number, so the records are read here,
// before the handle's next call clears them.
SqlServerBackend::Diagnosis diagnosisOf(SQLSMALLINT type, SQLHANDLE handle)
{
    const auto getDiagRec = driverManager().getDiagRec;
    if (!handle || !getDiagRec)
        return {};
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(getDiagRec(type, handle, record, state, &native, nullptr, 0, &length)))
            return {};
        const QString sqlState = QString::fromLatin1(reinterpret_cast<const char *>(state));
        if (!sqlState.startsWith(QLatin1StringView("01")))
            return {sqlState, int(native)};
    }
}

SqlServerBackend::Diagnosis diagnosisOf(const QSqlQuery &query)
{
    return query.result() ? diagnosisOf(SQL_HANDLE_STMT, odbcHandle(query.result()->handle()))
                          : SqlServerBackend::Diagnosis{};
}

SqlServerBackend::Diagnosis diagnosisOf(const QSqlDatabase &database)
{
    return database.driver() ? diagnosisOf(SQL_HANDLE_DBC, odbcHandle(database.driver()->handle()))
                             : SqlServerBackend::Diagnosis{};
}

// A server message without the driver's "[FreeTDS][SQL Server]" tags in front.
QString withoutDriverTags(QString text)
{
    while (text.startsWith(u'[')) {
        const qsizetype end = text.indexOf(u']');
        if (end < 0)
            break;
        text.remove(0, end + 1);
    }
    return text.trimmed();
}

// host or host:port
std::pair<QString, int> splitServer(const QString &server, int defaultPort)
{
    const qsizetype colon = server.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const int port = server.mid(colon + 1).toInt(&ok);
        if (ok)
            return {server.left(colon), port};
    }
    return {server, defaultPort};
}

// A parameter value as a T-SQL literal. Texts are N'...' with quotes doubled, so every character
// reaches the server as typed whatever the database's code page; numbers use '.'.
QString literal(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return std::isfinite(d) ? QString::number(d, 'g', 17) : QStringLiteral("NULL");
    }
    case QMetaType::QDateTime:
        return sqlText(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    default:
        return sqlText(value.toString());
    }
}

} // namespace

// The whole text goes to the server as one batch: with QODBC and FreeTDS a bound text parameter
// would be sent in the server's code page (a Korean name could fail to convert) and a prepared
// statement costs the server two more calls.
QString SqlServerBackend::statementText(const QString &text, const Parameters &params)
{
    QString sql;
    qsizetype from = 0;
    for (const Placeholder &p : findPlaceholders(text)) {
        const auto found = std::find_if(params.begin(), params.end(), [&](const auto &param) {
            return param.first.compare(p.name, Qt::CaseInsensitive) == 0;
        });
        sql += QStringView(text).mid(from, p.position - from);
        sql += found == params.end() ? QStringLiteral("NULL") : literal(found->second);
        from = p.position + p.length;
    }
    sql += QStringView(text).mid(from);
    return sql;
}

namespace {

// An ODBC attribute value in braces, so ';' and '=' in it keep their meaning.
QString braced(const QString &value)
{
    return QLatin1Char('{') + QString(value).replace(u'}', QStringLiteral("}}")) + QLatin1Char('}');
}

} // namespace

// The rows of one result set. While lazy, the current row is the only one held: each move
// fetches the next row from the driver. Once the driver's rows are exhausted, the results of the
// statements after this one are skipped and checked, so an error there fails the read.
class SqlServerResult final : public ResultSet {
public:
    // The query stands before the first row of a result set. Throws when the first fetch fails.
    SqlServerResult(SqlServerBackend *owner, std::unique_ptr<QSqlQuery> query)
        : m_owner(owner), m_query(std::move(query))
    {
        const QSqlRecord record = m_query->record();
        for (int c = 0; c < record.count(); ++c)
            m_names << record.fieldName(c);
        m_onRow = fetch();
        if (!m_onRow)
            finish();
    }
    ~SqlServerResult() override
    {
        if (m_owner)
            m_owner->forget(this);
    }

    bool lazy() const { return m_query != nullptr; }

    // Reads the remaining rows into memory and lets go of the driver's statement.
    void buffer()
    {
        if (!m_query)
            return;
        const qsizetype passed = m_seen - (m_onRow ? 1 : 0);
        std::vector<QVariantList> rows;
        while (m_onRow) {
            rows.push_back(std::move(m_current));
            m_onRow = fetch();
        }
        finish();
        m_base = passed;
        m_rows = std::move(rows);
    }

    // The connection was closed: the rows are gone.
    void detach()
    {
        m_query.reset();
        m_owner = nullptr;
        m_open = m_onRow = false;
        m_rows.clear();
        m_current.clear();
        m_base = m_seen = 0;
        m_row = 0;
    }

    bool isOpen() const override { return m_open; }
    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.at(column); }

    int recordCount() override
    {
        buffer();
        return int(m_base + qsizetype(m_rows.size()));
    }

    bool eof() const override { return m_query ? !m_onRow : m_row >= m_rows.size(); }

    void next() override
    {
        if (m_query) {
            if (m_onRow) {
                m_onRow = fetch();
                if (!m_onRow)
                    finish();
            }
        } else if (m_row < m_rows.size()) {
            ++m_row;
        }
    }

    bool isNull(int column) const override { return value(column).isNull(); }

    QString text(int column) const override
    {
        const QVariant v = value(column);
        if (v.isNull())
            return {}; // a NULL number too, not "0"
        switch (v.typeId()) {
        case QMetaType::QDateTime:
            return readDateTimeText(v.toDateTime());
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::Double:
        case QMetaType::Float:
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return v.isNull() ? QString() : v.toString();
        }
    }

    qint64 integer(int column) const override
    {
        const QVariant v = value(column);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return std::llround(v.toDouble());
        bool ok = false;
        const qint64 i = v.toLongLong(&ok);
        return ok ? i : std::llround(v.toString().trimmed().toDouble());
    }

    double real(int column) const override
    {
        const QVariant v = value(column);
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? d : 0.0;
    }

    bool boolean(int column) const override
    {
        const QVariant v = value(column);
        if (v.typeId() == QMetaType::QString)
            return v.toString().trimmed().compare(QLatin1StringView("true"), Qt::CaseInsensitive) ==
                       0 ||
                   v.toString().trimmed().toDouble() != 0.0;
        return v.toDouble() != 0.0 || v.toBool();
    }

    QDateTime dateTime(int column) const override
    {
        const QVariant v = value(column);
        switch (v.typeId()) {
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::QDate:
            return QDateTime(v.toDate(), QTime(0, 0));
        case QMetaType::QString:
            return parseDateTime(v.toString());
        case QMetaType::UnknownType:
            return {};
        default:
            return v.isNull() ? QDateTime() : fromDayNumber(v.toDouble());
        }
    }

    double dayNumber(int column) const override { return toDayNumber(dateTime(column)); }

private:
    bool fetch()
    {
        if (!m_query->next())
            return false;
        m_current.resize(m_names.size());
        for (qsizetype c = 0; c < m_names.size(); ++c)
            m_current[c] = m_query->value(int(c));
        ++m_seen;
        return true;
    }

    // The driver has no more rows: check how the read ended and the statements after this one.
    void finish()
    {
        std::unique_ptr<QSqlQuery> query = std::move(m_query);
        m_base = m_seen;
        m_rows.clear();
        m_row = 0;
        QSqlError error = query->lastError();
        if (!error.isValid()) {
            while (query->nextResult()) {
            }
            error = query->lastError();
        }
        const SqlServerBackend::Diagnosis diagnosis =
            error.isValid() ? diagnosisOf(*query) : SqlServerBackend::Diagnosis{};
        query.reset(); // the driver's statement goes before the connection may be closed
        if (error.isValid() && m_owner)
            m_owner->fail(error, diagnosis);
    }

    QVariant value(int column) const
    {
        if (eof() || column < 0 || column >= int(m_names.size()))
            return {};
        return m_query ? m_current.at(column) : m_rows[m_row].at(column);
    }

    SqlServerBackend *m_owner;
    std::unique_ptr<QSqlQuery> m_query; // while lazy
    QStringList m_names;
    QVariantList m_current; // lazy: the current row
    bool m_open = true;
    bool m_onRow = false;
    qsizetype m_seen = 0;             // rows the driver has produced so far
    qsizetype m_base = 0;             // rows passed before the buffered ones
    std::vector<QVariantList> m_rows; // buffered rows
    size_t m_row = 0;                 // current buffered row
};

SqlServerBackend::SqlServerBackend(const DatabaseEndpoint &endpoint, const QString &server)
    : m_endpoint(endpoint), m_server(server)
{
    static QAtomicInt counter;
    m_connectionName = QStringLiteral("tarvine-sqlserver-") + QString::number(++counter);
}

SqlServerBackend::~SqlServerBackend()
{
    close();
}

// FreeTDS's "Timeout" is its time-out of one statement; the login has its own (ODBC's
// SQL_ATTR_LOGIN_TIMEOUT, set as a connect option in open()). A connection that names its
// server (SERVER=) never reads freetds.conf, so the encryption is part of the string.
QString SqlServerBackend::connectionString(const DatabaseEndpoint &endpoint, const QString &server)
{
    const auto [host, port] = splitServer(server, endpoint.port);
    return QStringLiteral("DRIVER={FreeTDS};SERVER=") + host + QStringLiteral(";PORT=") +
           QString::number(port) + QStringLiteral(";DATABASE=") + endpoint.database +
           QStringLiteral(";UID=") + braced(endpoint.user) + QStringLiteral(";PWD=") +
           braced(endpoint.password) +
           QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8;Timeout=") +
           QString::number(endpoint.statementTimeoutSeconds) + QStringLiteral(";Encryption=") +
           endpoint.encryption + QStringLiteral(";");
}

void SqlServerBackend::open()
{
    if (m_open)
        return;
    QString message;
    {
        driverManager(); // before Qt's ODBC driver: see driverManager
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
        if (!db.isValid()) {
            message = errorText(db.lastError());
        } else {
            db.setDatabaseName(connectionString(m_endpoint, m_server));
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=") +
                                 QString::number(m_endpoint.connectTimeoutSeconds));
            if (db.open()) {
                QSqlQuery nocount(db);
                nocount.setForwardOnly(true); // a scrollable one would open a server cursor
                nocount.exec(QStringLiteral("SET NOCOUNT ON"));
                m_open = true;
                return;
            }
            message = errorText(db.lastError());
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    // A server that is not there, a refused login, a missing driver: the operator can only
    // check the network (the driver's reason goes to the log memo).
    throw DatabaseError(message.isEmpty() ? QStringLiteral("Cannot connect to ") + m_server
                                          : message,
                        FailureKind::Unreachable);
}

void SqlServerBackend::close()
{
    for (SqlServerResult *result : m_results)
        result->detach();
    m_results.clear();
    if (!m_open)
        return;
    m_open = false;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void SqlServerBackend::forget(SqlServerResult *result)
{
    std::erase(m_results, result);
}

void SqlServerBackend::bufferLiveResults()
{
    // A copy: a failing buffer may close the back end, which empties the list.
    const std::vector<SqlServerResult *> results = m_results;
    for (SqlServerResult *result : results)
        if (result->lazy())
            result->buffer();
}

void SqlServerBackend::bufferWhenIdle()
{
    if (m_idleScheduled)
        return;
    m_idleScheduled = true;
    QTimer::singleShot(0, &m_idle, [this] {
        m_idleScheduled = false;
        try {
            bufferLiveResults();
        } catch (const DatabaseError &) {
            // The rows stay unread; the next statement or read reports the state of the link.
        }
    });
}

// The driver's own check of its connection, made without a round trip to the server.
bool SqlServerBackend::linkDead() const
{
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    const SQLHANDLE connection = db.driver() ? odbcHandle(db.driver()->handle()) : nullptr;
    const auto getConnectAttr = driverManager().getConnectAttr;
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (!connection || !getConnectAttr ||
        !SQL_SUCCEEDED(getConnectAttr(connection, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
        return false;
    return dead == SQL_CD_TRUE;
}

DatabaseError SqlServerBackend::failure(const QSqlError &error, const Diagnosis &diagnosis,
                                        bool linkLost, int timeoutSeconds)
{
    const QString text = errorText(error);
    if (linkLost)
        return DatabaseError(text, FailureKind::Unreachable)
            .withOperatorText(QStringLiteral("데이터베이스 서버와의 연결이 끊어졌습니다. 다음 "
                                             "작업에서 다시 연결합니다."));
    // The driver cancelled a statement past its time-out: the server is there but busy.
    if (diagnosis.sqlState == u"HYT00" ||
        text.contains(QLatin1StringView("timeout expired"), Qt::CaseInsensitive) ||
        text.contains(QLatin1StringView("timed out"), Qt::CaseInsensitive))
        return DatabaseError(text, FailureKind::Busy)
            .withOperatorText(
                QStringLiteral("데이터베이스 서버가 %1초 안에 응답하지 않아 작업을 취소했습니다.")
                    .arg(timeoutSeconds));
    const int native = diagnosis.nativeError ? diagnosis.nativeError
                                             : error.nativeErrorCode().section(u';', 0, 0).toInt();
    DatabaseError failed(text, failureKindOfSqlState(diagnosis.sqlState, native));
    if (native >= 50000)
        failed.withOperatorText(withoutDriverTags(text));
    return failed;
}

void SqlServerBackend::fail(const QSqlError &error, const Diagnosis &diagnosis)
{
    const bool lost = linkDead();
    DatabaseError failed = failure(error, diagnosis, lost, m_endpoint.statementTimeoutSeconds);
    if (lost)
        close();
    throw failed;
}

namespace {

// The error of a query, taken before the query goes (it must not outlive a closed connection).
std::pair<QSqlError, SqlServerBackend::Diagnosis> takeError(std::unique_ptr<QSqlQuery> &query)
{
    std::pair<QSqlError, SqlServerBackend::Diagnosis> error{query->lastError(),
                                                            diagnosisOf(*query)};
    query.reset();
    return error;
}

} // namespace

std::unique_ptr<ResultSet> SqlServerBackend::run(const QString &text, const Parameters &params)
{
    open();
    bufferLiveResults();
    // No QSqlDatabase is kept across a call that may fail: a failure on a dead link closes
    // (removes) the connection, which must not be in use then.
    const auto database = [this] { return QSqlDatabase::database(m_connectionName, false); };

    // Several statements in one text are one unit of work, as on the embedded database.
    const bool batch = TsqlAdapter::adapt(text).size() > 1;
    if (batch && !database().transaction())
        fail(database().lastError(), diagnosisOf(database()));
    try {
        auto query = std::make_unique<QSqlQuery>(database());
        query->setForwardOnly(true);
        if (!query->exec(statementText(text, params))) {
            const auto [error, diagnosis] = takeError(query);
            fail(error, diagnosis);
        }

        // The first result set of the batch; the statements before it are checked and skipped.
        std::unique_ptr<SqlServerResult> result;
        while (!query->isSelect()) {
            if (!query->nextResult()) {
                if (query->lastError().isValid()) {
                    const auto [error, diagnosis] = takeError(query);
                    fail(error, diagnosis);
                }
                query.reset();
                break;
            }
        }
        if (query) {
            result = std::make_unique<SqlServerResult>(this, std::move(query));
            m_results.push_back(result.get());
        }
        if (batch) {
            if (result)
                result->buffer(); // checks the statements after it
            if (!database().commit())
                fail(database().lastError(), diagnosisOf(database()));
        } else if (result && result->lazy()) {
            bufferWhenIdle();
        }
        return result;
    } catch (...) {
        if (batch && m_open)
            database().rollback();
        throw;
    }
}

} // namespace data
