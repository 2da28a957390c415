// Env.ini: the key-by-key INI access and the writers.
#include "app/ConsoleError.h"
#include "app/EnvSettings.h"
#include "app/IniFile.h"
#include "app/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns an empty string when the file cannot be opened, so a missing file compares unequal to
// any expected text instead of stopping the test here.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// QVERIFY inside this void helper only returns from the helper on failure; the failure is still
// recorded, but the calling test goes on.
void writeAll(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test slot, so each test gets a fresh, empty folder; replacing the
    // pointer deletes the previous test's folder and its Env.ini.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void writeKeepsOtherKeysSectionsAndComments();
    void newFileIsCreatedForItsOwnerOnly();
    void valuesAreStoredUnquotedAndReadBack();
    void refusedWriteRaisesUnableToWrite();

    void writersWriteTheirKeysInOrder();

private:
    // Every IniFile and EnvSettings in these tests points at this one Env.ini inside the per-test
    // folder.
    QString iniPath() const { return QDir(m_dir->path()).filePath("Env.ini"); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void SettingsTest::writeKeepsOtherKeysSectionsAndComments()
{
    // In the expected text, the PW line is replaced in place under the new spelling "pw" and Extra
    // is appended at the end of [Wifi], before its blank line. The missing [Alarm] is added at the
    // end of the file, while the comment line and the spaced "x = 1" stay byte for byte.
    writeAll(iniPath(), "; kept\n[Wifi]\nID=store-ap\nPW=pw1\n\n[Other]\nx = 1\n");
    app::IniFile ini(iniPath());
    ini.write("wifi", "pw", "pw2"); // names compare without letter case
    ini.write("Wifi", "Extra", "e");
    ini.write("Alarm", "G", "0");
    QCOMPARE(
        readAll(iniPath()),
        QString(
            "; kept\n[Wifi]\nID=store-ap\npw=pw2\nExtra=e\n\n[Other]\nx = 1\n\n[Alarm]\nG=0\n"));
    // Reading finds "x" from "X" and trims the spaces around "=", giving "1". A missing key or
    // section gives an empty QString.
    QCOMPARE(ini.read("Other", "X"), QString("1"));
    QCOMPARE(ini.read("Other", "missing"), QString());
    QCOMPARE(ini.read("Missing", "x"), QString());
}

void SettingsTest::newFileIsCreatedForItsOwnerOnly()
{
    app::EnvSettings env(m_dir->path());
    QVERIFY(!env.exists());
    env.writeLogin("demo", "pa ss'word", false);
    QVERIFY(env.exists());
    // Only the owner's read and write bits may be set; the next check confirms that no group or
    // other read bit is set.
    QCOMPARE(QFile::permissions(iniPath()) & 0x0777,
             QFile::Permissions(QFile::ReadUser | QFile::WriteUser) & 0x0777);
    QCOMPARE(QFile::permissions(iniPath()) & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
}

void SettingsTest::valuesAreStoredUnquotedAndReadBack()
{
    app::IniFile ini(iniPath());
    // The value holds spaces, an equals sign and double quotes. The raw-file check shows that none
    // of them is quoted or escaped, and read returns the same text.
    ini.write("Login", "login_Password", "a b=c \"q\"");
    QVERIFY(readAll(iniPath()).contains("login_Password=a b=c \"q\"\n"));
    QCOMPARE(ini.read("Login", "login_Password"), QString("a b=c \"q\""));
}

void SettingsTest::refusedWriteRaisesUnableToWrite()
{
    // The parent folder is never created, so the write cannot succeed.
    const QString path = QDir(m_dir->path()).filePath("missing-folder/Env.ini");
    try {
        app::IniFile(path).write("Alarm", "G", "1");
        // Reached only if write returned without throwing.
        QFAIL("no error");
    } catch (const app::ConsoleError &error) {
        // Korean for the operator, the system's reason for the log memo.
        QCOMPARE(error.message(), app::WholeFileWriter::failureText(path));
        // The technical text carries the path and then the system's reason after ": ". QVERIFY2
        // prints the whole text if the prefix differs.
        QVERIFY2(error.technical().startsWith(QString("Unable to write to %1: ").arg(path)),
                 qPrintable(error.technical()));
    }
}

void SettingsTest::writersWriteTheirKeysInOrder()
{
    app::EnvSettings env(m_dir->path());
    // The expected file shows the sections in call order, the bool true stored as "Y", and a blank
    // line between sections.
    env.writeLogin("Demo", "Pw", true);
    env.writeWifi("ap", "wpw", 0);
    env.writeAlarm(1);
    QCOMPARE(readAll(iniPath()),
             QString("[Login]\nlogin_Id=Demo\nlogin_Password=Pw\nlogin_Auto=Y\n\n"
                     "[Wifi]\nID=ap\nPW=wpw\n\n[Alarm]\nG=1\n"));
    // read parses the file back into typed fields; for example, G=1 becomes alarmNotifyOn 1.
    const auto values = env.read();
    QCOMPARE(values.loginPassword, QString("Pw"));
    QCOMPARE(values.alarmNotifyOn, 1);
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
