// The SQL Server deployment scripts (db/sqlserver) agree with the embedded database: the model
// catalogue script fills the same Model and ModelDetail rows as the embedded catalogue, the
// tables both have have the same columns, and the fleet status is kept on the same writes.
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

    // A table that both back ends have has the embedded table's columns in its order: the audit
    // table (both chain the same fields) and the fleet status (the dashboard reads the same).
    void scriptedTableHasTheEmbeddedColumns_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("table");
        QTest::newRow("audit") << "11-AuditLog.sql"
                               << "AuditLog";
        QTest::newRow("fleet status") << "13-ControllerStatus.sql"
                                      << "ControllerStatus";
    }

    void scriptedTableHasTheEmbeddedColumns()
    {
        QFETCH(QString, script);
        QFETCH(QString, table);
        const QString text = scriptText(script);
        const qsizetype from =
            text.indexOf(QStringLiteral("CREATE TABLE dbo.") + table + QStringLiteral(" ("));
        QVERIFY(from >= 0);
        QStringList scripted;
        for (const QString &line : text.mid(from).split(u'\n').mid(1)) {
            if (line.trimmed() == u");")
                break;
            scripted << line.trimmed().section(u' ', 0, 0);
        }
        QCOMPARE(scripted, embeddedRows(QStringLiteral("Select name From pragma_table_info('") +
                                        table + QStringLiteral("') Order By cid")));
    }

    // The fleet status is kept on the same tables' writes in both back ends.
    void fleetStatusIsKeptOnTheSameTables()
    {
        const QString text = scriptText(QStringLiteral("13-ControllerStatus.sql"));
        const QRegularExpression trigger(
            QStringLiteral("CREATE OR ALTER TRIGGER dbo\\.\\w+ ON dbo\\.(\\w+)\\s+"
                           "AFTER INSERT, UPDATE, DELETE AS"));
        QStringList scripted;
        for (const auto &match : trigger.globalMatch(text))
            scripted << match.captured(1);
        scripted.sort();
        QCOMPARE(scripted, embeddedRows(QStringLiteral(
                               "Select Distinct tbl_name as name From sqlite_master Where type = "
                               "'trigger' And sql Like '%ControllerStatus%' Order By tbl_name")));
    }

private:
    static QString scriptText(const QString &name)
    {
        QFile script(qEnvironmentVariable("TARVINE_TEST_SOURCE_DIR") +
                     QStringLiteral("/db/sqlserver/") + name);
        return script.open(QIODevice::ReadOnly) ? QString::fromUtf8(script.readAll()) : QString();
    }

    // Column "name" of the rows of a statement on a new embedded database.
    QStringList embeddedRows(const QString &sql)
    {
        data::DatabaseEndpoint embedded;
        embedded.embeddedPath = m_dir.filePath(QStringLiteral("Columns.db"));
        data::Connection connection(embedded);
        data::Query rows(connection, QStringLiteral("UniQueryColumns"));
        rows.add(sql);
        rows.open();
        QStringList names;
        for (; !rows.eof(); rows.next())
            names << rows.asText(QStringLiteral("name"));
        return names;
    }
};

QTEST_GUILESS_MAIN(SqlServerScriptsTest)
#include "tst_sqlserver_scripts.moc"
