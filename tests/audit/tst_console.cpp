// The audit trail in the console: the chain check at sign-in and the settings screen's
// "변 경 기 록" with its export.
#include "ConsoleFixture.h"

#include "audit/AuditCheck.h"
#include "audit/AuditRows.h"
#include "audit/AuditScreen.h"
#include "data/AuditTrail.h"
#include "data/CodePage949.h"

#include <QFile>
#include <QTextDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using testing::ConsoleFixture;

class AuditConsoleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ConsoleFixture> m_f;
    qint64 m_owner = 0;

    // Rows 1..count of the owner's chain (and one of another owner in between).
    void writeRows(int count)
    {
        const data::audit::Author boss{qint32(m_owner), qint32(m_owner), QStringLiteral("boss"),
                                       QStringLiteral("pc-1")};
        const data::audit::Author other{qint32(m_other), qint32(m_other), QStringLiteral("other"),
                                        QStringLiteral("pc-2")};
        for (int i = 0; i < count; ++i) {
            const data::audit::Change change{QStringLiteral("STAFF_ADD"), std::nullopt,
                                             QStringLiteral("staff%1").arg(i), QString(),
                                             QStringLiteral("직원%1").arg(i)};
            m_f->run(data::audit::auditCall(boss, change).join(u'\n'));
            if (i == 0)
                m_f->run(data::audit::auditCall(other, change).join(u'\n'));
        }
    }
    qint64 m_other = 0;

    // Signs in and waits for the chain check of that sign-in.
    void signInAndCheck(const QString &id)
    {
        QSignalSpy checked(&m_f->console().auditCheck(), &audit::AuditCheck::finished);
        m_f->signIn(id, QStringLiteral("pw"));
        QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemMain"));
        QVERIFY(checked.wait(5000) || checked.size() == 1);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_f = std::make_unique<ConsoleFixture>(m_folder->path());
        m_owner =
            m_f->createOwner(QStringLiteral("boss"), QStringLiteral("pw"), QStringLiteral("사장"));
        m_other =
            m_f->createOwner(QStringLiteral("other"), QStringLiteral("pw"), QStringLiteral("타사"));
    }
    void cleanup()
    {
        m_f.reset();
        m_folder.reset();
    }

    // A row changed behind the console's back (here with the sqlite3 shell) is named by its No
    // at the next sign-in; the console goes on. An untouched chain says nothing.
    void aChangedRowIsNamedAtTheNextSignIn()
    {
        writeRows(3);
        signInAndCheck(QStringLiteral("boss"));
        QCOMPARE(m_f->dialogs().messages, QStringList());

        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {m_folder->filePath(QStringLiteral("Tarvine.db")),
                     QStringLiteral("UPDATE AuditLog SET NewValue = '직원X' WHERE No = 3")});
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(shell.exitCode(), 0);

        m_f->window().activate(app::Page::Login);
        signInAndCheck(QStringLiteral("boss"));
        QCOMPARE(m_f->dialogs().messages,
                 QStringList{QStringLiteral("감사 기록이 변경된 흔적이 있습니다. (기록 번호 3)")});
        QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemMain"));
        QVERIFY(m_f->window().log().toPlainText().contains(
            QStringLiteral("Audit : chain broken at No 3")));
    }

    void theSettingsEntryListsTheOwnersRowsAndExportsThem()
    {
        writeRows(250);
        signInAndCheck(QStringLiteral("boss"));
        m_f->window().activate(app::Page::Manage);
        m_f->click(QStringLiteral("TextAudit"));
        QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemAudit"));
        auto *grid = m_f->control<QTableView>(QStringLiteral("GridAudit"));
        QVERIFY(grid);
        QVERIFY(grid->model()->rowCount() >= audit::AuditLogModel::PageSize);
        QCOMPARE(grid->model()->index(0, 0).data().toString().size(), 19); // a time
        QCOMPARE(grid->model()->index(0, audit::AuditLogModel::What).data().toString(),
                 QStringLiteral("직원 추가 · staff249"));

        const QString path = m_folder->filePath(QStringLiteral("audit.csv"));
        m_f->dialogs().fileNames.push_back(path);
        m_f->click(QStringLiteral("ButtonAuditCsv"));
        QCOMPARE(m_f->dialogs().fileDialogs.size(), 1);
        QVERIFY(m_f->dialogs().fileDialogs.first().endsWith(QStringLiteral(".csv")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = data::fromCodePage949(file.readAll());
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 1 + 250 + 1); // header, rows, the empty rest after the last CR LF
        QVERIFY(
            lines[1].startsWith(QStringLiteral("251,"))); // newest first; No 2 is the other owner's
        QVERIFY(!text.contains(QStringLiteral("other")));
        QCOMPARE(m_f->dialogs().messages, QStringList());
    }
};

QTEST_MAIN(AuditConsoleTest)
#include "tst_console.moc"
