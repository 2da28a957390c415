// Env.ini under hostile conditions: a full disk, values that would break lines, a file written in
// code page 949, a file far larger than any the console writes.
#include "app/ConsoleError.h"
#include "app/EnvSettings.h"
#include "app/IniFile.h"
#include "data/CodePage949.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened yields an empty array, which never equals Remembered.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// G=0 here is what later reads report as alarmNotifyOn 0.
const QByteArray Remembered = "[Wifi]\nID=cold-room\nPW=wifi-secret\n\n[Alarm]\nG=0\n\n"
                              "[Login]\nlogin_Id=demo\nlogin_Password=demo\nlogin_Auto=Y\n";

} // namespace

class IniFileTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void fullDiskKeepsTheOldFileAndReportsTheFailure();
    void valuesThatWouldChangeTheStructureAreRefused_data();
    void valuesThatWouldChangeTheStructureAreRefused();
    void codePage949FileKeepsItsKoreanValuesAcrossARewrite();
    void hugeFileIsReadOnlyUpToItsLimit();

private:
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Env.ini")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The sign-in's write of the remembered sign-in on a disk that takes no more bytes: a child
// process whose file-size limit is below the new file's size (SIGXFSZ ignored, so the write
// fails with EFBIG the way it fails with ENOSPC on a full disk).
void IniFileTest::fullDiskKeepsTheOldFileAndReportsTheFailure()
{
    writeBytes(iniPath(), Remembered);
    // Only the child gets the size limit, so the parent can still read and check the file.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Remembered is already longer than 64 bytes, so rewriting the whole file must pass the
        // limit.
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            app::EnvSettings(m_dir->path())
                .writeLogin(QStringLiteral("new-operator"), QStringLiteral("new-password"), true);
        } catch (const app::ConsoleError &) {
            // _exit leaves the child without running the test's teardown; exit status 3 means the
            // write reported its failure and 0 that it did not.
            _exit(3); // the failure was reported
        }
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 3);
    // The old bytes are intact and no temporary file is left beside Env.ini.
    QCOMPARE(bytesOf(iniPath()), Remembered);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("Env.ini")});
}

void IniFileTest::valuesThatWouldChangeTheStructureAreRefused_data()
{
    QTest::addColumn<QString>("value");
    // Each row holds a character that would end a line or a string if written as it is.
    QTest::newRow("pasted line break") << QStringLiteral("secret\n[Alarm]\nG=0");
    QTest::newRow("carriage return") << QStringLiteral("secret\r[Alarm]");
    QTest::newRow("nul") << QStringLiteral("sec") + QChar(0) + QStringLiteral("ret");
    QTest::newRow("unicode line separator") << QStringLiteral("a") + QChar(0x2028);
}

void IniFileTest::valuesThatWouldChangeTheStructureAreRefused()
{
    QFETCH(QString, value);
    writeBytes(iniPath(), Remembered);
    const app::EnvSettings env(m_dir->path());
    QVERIFY(!app::EnvSettings::storable(value));
    QVERIFY_THROWS_EXCEPTION(app::ConsoleError,
                             env.writeLogin(QStringLiteral("demo"), value, false));
    QCOMPARE(bytesOf(iniPath()), Remembered);
    // The file still reads, with G=0 from Remembered.
    QCOMPARE(env.read().alarmNotifyOn, 0);

    // Spaces, '=', brackets, ';' and Korean are storable; only characters that break the structure
    // are refused.
    QVERIFY(app::EnvSettings::storable(QStringLiteral("pass word = [x] ; 한글")));
}

void IniFileTest::codePage949FileKeepsItsKoreanValuesAcrossARewrite()
{
    const QString text =
        QStringLiteral("[Wifi]\r\nID=냉동창고-와이파이\r\nPW=비밀번호\r\n[Alarm]\r\nG=1\r\n");
    bool ok = false;
    // ok reports whether every character of the text fits code page 949.
    const QByteArray windowsFile = data::toCodePage949Exactly(text, &ok);
    QVERIFY(ok);
    writeBytes(iniPath(), windowsFile);

    const app::EnvSettings env(m_dir->path());
    QCOMPARE(env.read().wifiId, QStringLiteral("냉동창고-와이파이"));
    env.writeLogin(QStringLiteral("관리자1"), QStringLiteral("pw"), false);
    env.writeAlarm(0);

    const app::EnvSettings::Values values = env.read();
    QCOMPARE(values.wifiId, QStringLiteral("냉동창고-와이파이"));
    QCOMPARE(values.wifiPassword, QStringLiteral("비밀번호"));
    QCOMPARE(values.loginId, QStringLiteral("관리자1"));
    QCOMPARE(values.alarmNotifyOn, 0);
    // Still a file the Windows console reads: code page 949 throughout.
    const QString rewritten = data::fromCodePage949(bytesOf(iniPath()), &ok);
    QVERIFY(ok);
    QVERIFY(rewritten.contains(QStringLiteral("ID=냉동창고-와이파이")));
    QVERIFY(rewritten.contains(QStringLiteral("login_Id=관리자1")));

    // A value code page 949 cannot hold turns the file into UTF-8, values kept.
    env.writeWifi(QStringLiteral("🧊 cold"), QStringLiteral("비밀번호"), 0);
    // One occurrence shows the login ID kept, once, after the file became UTF-8.
    QCOMPARE(QString::fromUtf8(bytesOf(iniPath())).count(QStringLiteral("관리자1")), 1);
    QCOMPARE(env.read().wifiId, QStringLiteral("🧊 cold"));
}

void IniFileTest::hugeFileIsReadOnlyUpToItsLimit()
{
    QByteArray huge = Remembered;
    const QByteArray junk(99, 'x');
    // The file grows to three times the limit, and a second Wifi section sits past it.
    while (huge.size() < 3 * app::IniFile::MaxBytes)
        huge += "junk" + junk + '\n';
    huge += "[Wifi]\nID=beyond-the-limit\n";
    writeBytes(iniPath(), huge);

    const app::EnvSettings env(m_dir->path());
    QVERIFY(env.oversized());
    // Reading stops at the limit, so the later Wifi section never replaces cold-room.
    QCOMPARE(env.read().wifiId, QStringLiteral("cold-room"));
    QCOMPARE(env.read().loginPassword, QStringLiteral("demo"));
    env.writeAlarm(1);
    // The rewrite keeps the file within the limit plus a small margin.
    QVERIFY(bytesOf(iniPath()).size() <= app::IniFile::MaxBytes + 16);
    QCOMPARE(env.read().alarmNotifyOn, 1);
    QCOMPARE(env.read().loginId, QStringLiteral("demo"));
}

// No GUI application object is created; these tests need none.
QTEST_GUILESS_MAIN(IniFileTest)
#include "tst_inifile.moc"
