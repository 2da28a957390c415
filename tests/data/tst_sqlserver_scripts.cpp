// The SQL Server deployment scripts (db/sqlserver) agree with the embedded database: the model
// catalogue script fills the same Model and ModelDetail rows as the embedded catalogue.
#include "data/Connection.h"
#include "data/Query.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every row of a table as one text of its columns (the given ones, in order), sorted.
QStringList tableRows(data::Connection &connection, const QString &table,
                      const QStringList &columns)
{
    data::Query query(connection, QStringLiteral("UniQueryCatalogue"));
    query.add(QStringLiteral("Select ") + columns.join(u',') + QStringLiteral(" From ") + table);
    query.open();
    QStringList rows;
    for (; !query.eof(); query.next()) {
        QStringList values;
        for (const QString &column : columns)
            values << (query.isNull(column) ? QStringLiteral("NULL") : query.asText(column));
        rows << values.join(u'|');
    }
    rows.sort();
    return rows;
}

const QStringList ModelColumns = {
    "Code",     "ModelID",  "Name",     "InCount",      "OutCount",   "DetailCount",
    "K1Name",   "K2Name",   "K3Name",   "K4Name",       "K5Name",     "K1Color2",
    "K2Color2", "K3Color2", "K4Color2", "K5Color2",     "K1Index",    "K2Index",
    "K3Index",  "K4Index",  "K5Index",  "SetCountHigh", "SetCountLow"};
const QStringList DetailColumns = {"ModelID", "K1", "K2", "K3", "K4", "K5", "Name"};

} // namespace

class SqlServerScriptsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void catalogueScriptMatchesTheEmbeddedCatalogue()
    {
        QFile script(qEnvironmentVariable("TARVINE_TEST_SOURCE_DIR") +
                     QStringLiteral("/db/sqlserver/05-catalogue.sql"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        // The embedded database has no schemas and no batch separators.
        QString text = QString::fromUtf8(script.readAll());
        text.remove(QStringLiteral("dbo."));
        text.remove(
            QRegularExpression(QStringLiteral("^(--.*|GO)$"), QRegularExpression::MultilineOption));

        data::DatabaseEndpoint embedded;
        embedded.embeddedPath = m_dir.filePath(QStringLiteral("Embedded.db"));
        data::Connection reference(embedded);
        embedded.embeddedPath = m_dir.filePath(QStringLiteral("Scripted.db"));
        data::Connection scripted(embedded);
        data::Query run(scripted, QStringLiteral("UniQueryScript"));
        run.add(text);
        run.execute();

        const QStringList models = tableRows(reference, QStringLiteral("Model"), ModelColumns);
        QVERIFY(models.filter(QRegularExpression(QStringLiteral("^RZ410\\|"))).size() == 1);
        QCOMPARE(tableRows(scripted, QStringLiteral("Model"), ModelColumns), models);
        QCOMPARE(tableRows(scripted, QStringLiteral("ModelDetail"), DetailColumns),
                 tableRows(reference, QStringLiteral("ModelDetail"), DetailColumns));
    }

    // The audit table of the SQL Server script has the embedded table's columns, in its order:
    // both back ends chain the same fields.
    void auditLogScriptHasTheEmbeddedColumns()
    {
        QFile script(qEnvironmentVariable("TARVINE_TEST_SOURCE_DIR") +
                     QStringLiteral("/db/sqlserver/11-AuditLog.sql"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(script.readAll());
        const qsizetype from = text.indexOf(QStringLiteral("CREATE TABLE dbo.AuditLog ("));
        QVERIFY(from >= 0);
        const QString body = text.mid(from, text.indexOf(QStringLiteral("\n);"), from) - from);
        QStringList scripted;
        for (const QString &line : body.split(u'\n').mid(1))
            scripted << line.trimmed().section(u' ', 0, 0);

        data::DatabaseEndpoint embedded;
        embedded.embeddedPath = m_dir.filePath(QStringLiteral("Audit.db"));
        data::Connection connection(embedded);
        data::Query columns(connection, QStringLiteral("UniQueryColumns"));
        columns.add(QStringLiteral("Select name From pragma_table_info('AuditLog') Order By cid"));
        columns.open();
        QStringList names;
        for (; !columns.eof(); columns.next())
            names << columns.asText(QStringLiteral("name"));
        QCOMPARE(scripted, names);
    }
};

QTEST_GUILESS_MAIN(SqlServerScriptsTest)
#include "tst_sqlserver_scripts.moc"
