// Env.ini: the key-by-key INI access, the start-up reading into the controls, and the writers.
#include "TestDoubles.h"
#include "app/ConsoleError.h"
#include "app/EnvSettings.h"
#include "app/IniFile.h"
#include "app/TfTarvine.h"
#include "app/console/Console.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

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
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void writeKeepsOtherKeysSectionsAndComments();
    void newFileIsCreatedForItsOwnerOnly();
    void valuesAreStoredUnquotedAndReadBack();
    void refusedWriteRaisesUnableToWrite();

    void startupReadsTheFileIntoTheControls_data();
    void startupReadsTheFileIntoTheControls();
    void missingFileLeavesTheDesignState();
    void writersWriteTheirKeysInOrder();

private:
    QString iniPath() const { return QDir(m_dir->path()).filePath("Env.ini"); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void SettingsTest::writeKeepsOtherKeysSectionsAndComments()
{
    writeAll(iniPath(), "; kept\n[Wifi]\nID=store-ap\nPW=pw1\n\n[Other]\nx = 1\n");
    app::IniFile ini(iniPath());
    ini.write("wifi", "pw", "pw2"); // names compare without letter case
    ini.write("Wifi", "Extra", "e");
    ini.write("Alarm", "G", "0");
    QCOMPARE(
        readAll(iniPath()),
        QString(
            "; kept\n[Wifi]\nID=store-ap\npw=pw2\nExtra=e\n\n[Other]\nx = 1\n\n[Alarm]\nG=0\n"));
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
    QCOMPARE(QFile::permissions(iniPath()) & 0x0777,
             QFile::Permissions(QFile::ReadUser | QFile::WriteUser) & 0x0777);
    QCOMPARE(QFile::permissions(iniPath()) & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
}

void SettingsTest::valuesAreStoredUnquotedAndReadBack()
{
    app::IniFile ini(iniPath());
    ini.write("Login", "login_Password", "a b=c \"q\"");
    QVERIFY(readAll(iniPath()).contains("login_Password=a b=c \"q\"\n"));
    QCOMPARE(ini.read("Login", "login_Password"), QString("a b=c \"q\""));
}

void SettingsTest::refusedWriteRaisesUnableToWrite()
{
    const QString path = QDir(m_dir->path()).filePath("missing-folder/Env.ini");
    try {
        app::IniFile(path).write("Alarm", "G", "1");
        QFAIL("no error");
    } catch (const app::ConsoleError &error) {
        QCOMPARE(error.message(), QString("Unable to write to %1").arg(path));
    }
}

void SettingsTest::startupReadsTheFileIntoTheControls_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("editId");
    QTest::addColumn<QString>("editPw");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("alarmOn");
    QTest::addColumn<QString>("textAlarm");
    QTest::addColumn<QString>("wifiId");

    const QString on = "경 보 알 림 ON", off = "경 보 알 림 OFF";
    QTest::newRow("auto sign-in")
        << "[Login]\nlogin_Id=demo\nlogin_Password=pw\nlogin_Auto=Y\n[Alarm]\nG=0\n"
        << "demo"
        << "pw" << true << 0 << off << "";
    QTest::newRow("N fills only the ID")
        << "[Login]\nlogin_Id=demo\nlogin_Password=pw\nlogin_Auto=N\n"
        << "demo"
        << "" << false << 1 << on << "";
    QTest::newRow("lower-case y is not Y")
        << "[Login]\nlogin_Id=a\nlogin_Password=pw\nlogin_Auto=y\n"
        << "a"
        << "" << false << 1 << on << "";
    QTest::newRow("Y with empty password") << "[Login]\nlogin_Id=a\nlogin_Password=\nlogin_Auto=Y\n"
                                           << "a"
                                           << "" << true << 1 << on << "";
    QTest::newRow("G abc") << "[Alarm]\nG=abc\n"
                           << ""
                           << "" << false << 1 << on << "";
    QTest::newRow("G empty") << "[Alarm]\nG=\n"
                             << ""
                             << "" << false << 1 << on << "";
    QTest::newRow("G 2 counts as on") << "[Alarm]\nG=2\n"
                                      << ""
                                      << "" << false << 2 << on << "";
    QTest::newRow("only Wifi") << "[Wifi]\nID=냉동창고\nPW=x\n"
                               << ""
                               << "" << false << 1 << on << "냉동창고";
}

void SettingsTest::startupReadsTheFileIntoTheControls()
{
    QFETCH(QString, content);
    writeAll(iniPath(), content);

    testing::TestServices test(m_dir->path());
    app::Console console(std::move(test.services));
    app::TfTarvine &window = console.window();
    // The registration screen's share: what a joined screen is given.
    QString wifiId = QStringLiteral("<not applied>");
    window.joinSettings(
        [&wifiId](const app::EnvSettings::Values &values) { wifiId = values.wifiId; });
    window.FormShow();

    QTEST(window.findChild<QLineEdit *>("EditID")->text(), "editId");
    QTEST(window.findChild<QLineEdit *>("EditPW")->text(), "editPw");
    QTEST(window.findChild<QCheckBox *>("CheckBoxLoginAuto")->isChecked(), "ticked");
    QTEST(int(window.signIn().AlarmNotifyOn), "alarmOn");
    QTEST(window.findChild<QLabel *>("TextAlarm")->text(), "textAlarm");
    QTEST(wifiId, "wifiId");
}

void SettingsTest::missingFileLeavesTheDesignState()
{
    testing::TestServices test(m_dir->path());
    app::Console console(std::move(test.services));
    app::TfTarvine &window = console.window();
    bool applied = false;
    window.joinSettings([&applied](const app::EnvSettings::Values &) { applied = true; });
    window.FormShow();
    QVERIFY(!applied);
    QCOMPARE(window.findChild<QLabel *>("TextAlarm")->text(), QString("경 보 알 림 ON"));
    QCOMPARE(window.signIn().AlarmNotifyOn, 1);
    QVERIFY(!QFile::exists(iniPath()));
}

void SettingsTest::writersWriteTheirKeysInOrder()
{
    app::EnvSettings env(m_dir->path());
    env.writeLogin("Demo", "Pw", true);
    env.writeWifi("ap", "wpw", 0);
    env.writeAlarm(1);
    QCOMPARE(readAll(iniPath()),
             QString("[Login]\nlogin_Id=Demo\nlogin_Password=Pw\nlogin_Auto=Y\n\n"
                     "[Wifi]\nID=ap\nPW=wpw\n\n[Alarm]\nG=1\n"));
    const auto values = env.read();
    QCOMPARE(values.loginPassword, QString("Pw"));
    QCOMPARE(values.alarmNotifyOn, 1);
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
