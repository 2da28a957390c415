#include "data/SqlServerBackend.h"

#include "data/DatabaseError.h"
#include "data/DateTimeText.h"
#include "data/ResultSet.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace data {

namespace {

QString errorText(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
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

// An ODBC attribute value in braces, so ';' and '=' in it keep their meaning.
QString braced(const QString &value)
{
    return QLatin1Char('{') + QString(value).replace(u'}', QStringLiteral("}}")) + QLatin1Char('}');
}

} // namespace

class SqlServerResult final : public ResultSet {
public:
    SqlServerResult(SqlServerBackend *owner, QStringList names, std::vector<QVariantList> rows)
        : m_owner(owner), m_names(std::move(names)), m_rows(std::move(rows))
    {
    }
    ~SqlServerResult() override
    {
        if (m_owner)
            m_owner->forget(this);
    }

    void detach()
    {
        m_owner = nullptr;
        m_open = false;
        m_rows.clear();
        m_row = 0;
    }

    bool isOpen() const override { return m_open; }
    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.at(column); }
    int recordCount() override { return int(m_rows.size()); }
    bool eof() const override { return m_row >= m_rows.size(); }
    void next() override
    {
        if (m_row < m_rows.size())
            ++m_row;
    }

    bool isNull(int column) const override { return value(column).isNull(); }

    QString text(int column) const override
    {
        const QVariant v = value(column);
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            return {};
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
    QVariant value(int column) const
    {
        if (eof() || column < 0 || column >= int(m_names.size()))
            return {};
        return m_rows[m_row].at(column);
    }

    SqlServerBackend *m_owner;
    QStringList m_names;
    std::vector<QVariantList> m_rows;
    size_t m_row = 0;
    bool m_open = true;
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

QString SqlServerBackend::connectionString(const DatabaseEndpoint &endpoint, const QString &server)
{
    const auto [host, port] = splitServer(server, endpoint.port);
    return QStringLiteral("DRIVER={FreeTDS};SERVER=") + host + QStringLiteral(";PORT=") +
           QString::number(port) + QStringLiteral(";DATABASE=") + endpoint.database +
           QStringLiteral(";UID=") + braced(endpoint.user) + QStringLiteral(";PWD=") +
           braced(endpoint.password) +
           QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8;Timeout=") +
           QString::number(endpoint.connectTimeoutSeconds) + QStringLiteral(";");
}

void SqlServerBackend::open()
{
    if (m_open)
        return;
    QString message;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
        if (!db.isValid()) {
            message = errorText(db.lastError());
        } else {
            db.setDatabaseName(connectionString(m_endpoint, m_server));
            const QString timeout = QString::number(m_endpoint.connectTimeoutSeconds);
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=") + timeout +
                                 QStringLiteral(";SQL_ATTR_CONNECTION_TIMEOUT=") + timeout);
            if (db.open()) {
                QSqlQuery(db).exec(QStringLiteral("SET NOCOUNT ON"));
                m_open = true;
                return;
            }
            message = errorText(db.lastError());
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    throw DatabaseError(message.isEmpty() ? QStringLiteral("Cannot connect to ") + m_server
                                          : message);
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

std::unique_ptr<ResultSet> SqlServerBackend::run(const QString &text, const Parameters &params)
{
    open();
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    bool ok = false;
    if (params.empty()) {
        ok = query.exec(text);
    } else if (query.prepare(text)) {
        for (const auto &[name, value] : params)
            query.bindValue(QLatin1Char(':') + name, value);
        ok = query.exec();
    }
    if (!ok)
        throw DatabaseError(errorText(query.lastError()));

    // The first result set of the batch; row counts of statements before it are skipped.
    while (!query.isSelect()) {
        if (!query.nextResult())
            return nullptr;
    }
    const QSqlRecord record = query.record();
    QStringList names;
    for (int c = 0; c < record.count(); ++c)
        names << record.fieldName(c);
    std::vector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int c = 0; c < record.count(); ++c)
            row << query.value(c);
        rows.push_back(std::move(row));
    }
    if (query.lastError().isValid())
        throw DatabaseError(errorText(query.lastError()));
    auto result = std::make_unique<SqlServerResult>(this, std::move(names), std::move(rows));
    m_results.push_back(result.get());
    return result;
}

} // namespace data
