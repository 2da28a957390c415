// The history table on the embedded database and its four exports, driven through the real
// window, the scripted dialogs and real files: CSV bytes decoded from code page 949 by Python,
// the spreadsheet read back with openpyxl.
#include "PdfText.h"
#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "app/WaitDialog.h"
#include "app/WholeFileWriter.h"
#include "data/CodePage949.h"
#include "data/Connection.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"
#include "data/Worker.h"
#include "history/CsvExport.h"
#include "history/ExportRun.h"
#include "history/History.h"
#include "history/HistoryChart.h"
#include "history/HistoryTable.h"
#include "history/RecordRun.h"
#include "history/RecordScreen.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace history;

namespace {

// The period that loadTable reads: the fixture's whole day of 10 May.
const QString From = QStringLiteral("2024-05-10 00:00:00");
// The message the export shows when a file cannot be saved. The record PDF shows it behind its own
// prefix.
const QString FileFailure =
    QStringLiteral("파일을 저장할 수 없습니다. 저장 위치와 남은 공간을 확인해 주세요.");
const QString To = QStringLiteral("2024-05-10 23:59:59");

// Controller 1 (owner 1, model TST4 with four outputs) and controller 2 of another owner report at
// the same seconds; controller 3 is a defrost model.
const char *const Fixture = R"SQL(
INSERT INTO Model(Code, ModelID, Name, InCount, OutCount, DetailCount, K1Name, K2Name, K3Name,
                  K4Name, K5Name)
VALUES ('TST4', 9004, 'TST4', 0, 4, 0, 'M1', 'M2', 'M3', 'M4', 'M5');
INSERT INTO ControllerInfo(ControllerID, SerialNo, Serial, MasterID, ModelCODE, ControllerName,
                           Out1, Out2, Out3, Out4)
VALUES (1, 'SN-A', 'SN-A', 1, 'TST4', '창고', 'A', '', 'B', '팬,후면'),
       (2, 'SN-B', 'SN-B', 3, 'TST4', '남의창고', 'X', 'X', 'X', 'X'),
       (3, 'SN-D', 'SN-D', 1, 'RZ410', '제상창고', NULL, NULL, NULL, NULL);
INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, DOut2, DOut3, DOut4, DOut5,
                      DefrostMode, DefrostState, Err)
VALUES ('SN-A', '2024-05-10 08:00:00.000', -18.5, -20.0, 1, 0, 1, 0, 0, 0, 0, '000'),
       ('SN-A', '2024-05-10 08:10:00.000', -19.0, -20.0, 1, 0, 0, 0, 0, 0, 0, '001'),
       ('SN-A', '2024-05-10 08:20:00.000', 4.25, -20.0, 1, 0, 0, 1, 0, 0, 0, '000'),
       ('SN-A', '2024-05-10 08:30:00.000', 5.0, -20.0, 0, 0, 0, 0, 1, 0, 0, '010'),
       ('SN-A', '2024-05-11 08:30:00.000', 6.0, -20.0, 0, 0, 0, 0, 0, 0, 0, '000'),
       ('SN-B', '2024-05-10 08:00:00.000', 99.0, 0.0, 1, 1, 1, 1, 1, 0, 0, '000'),
       ('SN-B', '2024-05-10 08:10:00.000', 99.0, 0.0, 1, 1, 1, 1, 1, 0, 0, '000'),
       ('SN-D', '2024-05-10 09:00:00.000', 1.5, 0.0, 1, 0, 0, 0, 0, 0, 1, '000'),
       ('SN-D', '2024-05-10 09:10:00.000', 1.5, 0.0, 1, 0, 0, 0, 0, 1, 1, '000'),
       ('SN-D', '2024-05-10 09:20:00.000', 1.5, 0.0, 1, 0, 0, 0, 0, 0, 0, '000');
INSERT INTO Alarm(No, ControllerID, ErrCode, StartTime, EndTime)
VALUES (1, 1, 'HIGH', '2024-05-10 08:05:00.000', '2024-05-10 08:15:00.000'),
       (2, -1, 'HIDDEN', '2024-05-10 08:06:00.000', NULL),
       (3, 2, 'OTHER', '2024-05-10 08:07:00.000', NULL),
       (4, 1, 'OLD', '2024-05-09 08:00:00.000', NULL);
)SQL";

// The file's text as Python decodes it from code page 949 (an independent decoder).
QString decodeCodePage949(const QString &path)
{
    // Runs Python's own cp949 codec on the raw bytes. If Python fails, the result is a marker
    // holding its error output, so the comparison fails and shows why.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys; sys.stdout.buffer.write("
                                 "open(sys.argv[1], 'rb').read().decode('cp949').encode())"),
                  path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QStringLiteral("<python failed: %1>")
            .arg(QString::fromUtf8(python.readAllStandardError()));
    return QString::fromUtf8(python.readAllStandardOutput());
}

// A file that cannot be opened reads as empty bytes, so comparisons fail instead of the test
// stopping.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The workbook as openpyxl reads it: the first sheet's cells (value and type) and column widths.
QJsonObject readWorkbook(const QString &path)
{
    // The script also checks the zip's integrity and parses each XML and .rels entry, so a broken
    // archive or malformed XML ends it with an error. entries holds each entry's bytes as hex.
    // widths lists only columns with a custom width, spread over their min to max range. Any
    // failure is logged and gives an empty object.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import json, sys, zipfile, xml.dom.minidom, openpyxl
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    assert z.testzip() is None
    for name in z.namelist():
        if name.endswith('.xml') or name.endswith('.rels'):
            xml.dom.minidom.parseString(z.read(name))
    entries = {name: z.read(name).hex() for name in z.namelist()}
ws = openpyxl.load_workbook(path).worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = [c.value, c.data_type]
widths = {}
for d in ws.column_dimensions.values():
    if d.customWidth:
        for i in range(d.min, d.max + 1):
            widths[openpyxl.utils.get_column_letter(i)] = d.width
print(json.dumps({'cells': cells, 'widths': widths, 'entries': entries}))
)PY"),
                                                      path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QString cell(const QJsonObject &workbook, const QString &coordinate)
{
    // Returns the value half of the cell's [value, type] pair as text. A cell that is missing, or
    // a value that is not a string, reads as empty.
    return workbook[u"cells"].toObject()[coordinate].toArray().at(0).toString();
}

// The template ships with the sources, which the test finds through TARVINE_TEST_SOURCE_DIR.
QString templatePath()
{
    return QDir(qEnvironmentVariable("TARVINE_TEST_SOURCE_DIR"))
        .filePath(QStringLiteral("resources/엑셀파일저장형식.xlsx"));
}

} // namespace

class ExportsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: a new temporary folder, scripted dialogs, the clock at the last
    // second of 10 May, and the fixture written into the embedded database before the window opens
    // it.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_out = m_dir->filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(m_out));
        ::testing::TestServices t(m_dir->path());
        m_dialogs = t.dialogs;
        m_clock = t.clock;
        m_clock->current = QDateTime(QDate(2024, 5, 10), QTime(23, 59, 59));
        const QString db = t.services.database.embeddedPath;
        // The fixture goes straight through the embedded file's handle, before the window and its
        // connections exist.
        data::execSql(data::EmbeddedDatabase::open(db)->handle(), QString::fromUtf8(Fixture));
        m_window = std::make_unique<app::TfTarvine>(std::move(t.services));
        // The first-check timer is stopped so that its timeout cannot run during a test.
        m_window->findChild<QTimer *>(QStringLiteral("TimerFirstCheck"))->stop();
        m_window->resize(1920, 1080);
        // The table lives on a plain widget inside the DetailPC page, which owns it through Qt's
        // parent chain.
        auto *area = new QWidget(m_window->page(app::Page::DetailPC));
        m_table = new HistoryTable(*m_window, area);
        // The name "창고/1" has a slash, which the proposed file names turn into an underscore
        // ("창고_1_...").
        m_subject = {1, QStringLiteral("창고/1"), QStringLiteral("TST4"),
                     QStringLiteral("2024-05-10 00:00:00"), QStringLiteral("2024-05-10 23:59:59")};
        // The exports ask for the subject through this lambda on each use, so a test that changes
        // m_subject changes what the next export writes.
        m_table->exports().setSubject([this] { return m_subject; });
        m_table->exports().setTemplatePath([] { return templatePath(); });
        // The worker's connection is open, as in a console that has been running: opening the
        // file completes the schema, which would undo a test's damage.
        QVERIFY(::testing::openWorkerConnection(m_window->worker()));
    }

    void cleanup()
    {
        // The window, whose services were built on the temporary folder, is destroyed before the
        // folder is removed.
        m_window.reset();
        m_dir.reset();
    }

    // The table's read of the controller's period, waited for.
    bool loadTable(int controllerId)
    {
        // The spy is made before the read is asked for, so a quick tableLoaded is not missed;
        // wait() returns false if none comes within its default time.
        QSignalSpy loaded(m_table, &HistoryTable::tableLoaded);
        m_table->SearchAlarmList(controllerId, From, To);
        return loaded.wait();
    }

    // Where every save dialog opens: the Documents folder, with the proposed name.
    QString inDocuments(const QString &name) const { return m_dir->filePath(name); }

    // Of the fixture, only SN-A's four samples of 10 May are shown: the 11 May sample and SN-B's
    // rows at the same seconds stay out. Outputs read k1 k3 with a blank after each. Err 001 shows
    // Er1 and 010 shows Er2. Only alarm 1 appears, while HIDDEN (controller -1), OTHER (controller
    // 2) and OLD (9 May) do not. The third row carries k1's run, which is on at 08:00, 08:10 and
    // 08:20, as " [k1 : 10m]".
    void tableShowsOnlyTheControllersPeriod()
    {
        QVERIFY(loadTable(1));
        QAbstractItemModel *model = m_table->StringGrid2()->model();
        QCOMPARE(model->rowCount(), 4);
        auto row = [model](int r) {
            QStringList cells;
            for (int c = 0; c < 8; ++c)
                cells << model->index(r, c).data().toString();
            return cells;
        };
        QCOMPARE(row(0), (QStringList{"2024-05-10 08:00:00", "-18.5", "-20", "k1 k3 ", "HIGH",
                                      "2024-05-10 08:05:00", "2024-05-10 08:15:00", ""}));
        QCOMPARE(row(1),
                 (QStringList{"2024-05-10 08:10:00", "-19", "-20", "k1 ", "Er1", "", "", ""}));
        QCOMPARE(row(2), (QStringList{"2024-05-10 08:20:00", "4.25", "-20", "k1 k4 ", "", "", "",
                                      " [k1 : 10m]"}));
        QCOMPARE(row(3),
                 (QStringList{"2024-05-10 08:30:00", "5", "-20", "k5 ", "Er2", "", "", ""}));
    }

    void failingAlarmStatementKeepsTheSamplesAndTellsTheOperator()
    {
        // Without the Alarm table the alarm statement fails, while the sample statement still
        // succeeds.
        exec(QStringLiteral("DROP TABLE Alarm;"));
        QVERIFY(loadTable(1));
        QCOMPARE(m_table->StringGrid2()->model()->rowCount(), 4);
        // The Er1 of the second row comes from the sample's Err field, so it survives without the
        // Alarm table.
        QCOMPARE(m_table->StringGrid2()->model()->index(1, 4).data().toString(),
                 QStringLiteral("Er1"));
        // The operator reads the failure's Korean text; the memo gets the database's own.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY(
            !m_dialogs->messages.first().contains(QStringLiteral("Alarm"), Qt::CaseInsensitive));
        QVERIFY(m_window->log().toPlainText().contains(QStringLiteral("no such table: Alarm"),
                                                       Qt::CaseInsensitive));
    }

    // A read that comes back after the history's screens were left (or after a newer read was
    // asked for) leaves the table as it is. While a read is on its way the spreadsheet, which
    // writes the rows shown, cannot be asked for.
    void tableReadOfAScreenLeftIsDropped()
    {
        // While a read is pending, the spreadsheet button is disabled. Going to the Main page
        // before the result arrives drops it, leaves the grid empty, and enables the button again.
        auto *spreadsheet =
            m_window->findChild<QWidget *>(QStringLiteral("RectangleDetail3_Excel"));
        m_window->activate(app::Page::DetailPC);
        QSignalSpy loaded(m_table, &HistoryTable::tableLoaded);
        m_table->SearchAlarmList(1, From, To);
        QVERIFY(!spreadsheet->isEnabled());
        m_window->activate(app::Page::Main);
        QVERIFY(loaded.wait());
        QCOMPARE(m_table->StringGrid2()->model()->rowCount(), 0);
        QVERIFY(spreadsheet->isEnabled());
    }

    // The click goes through the real button, so the file dialog's folder, name, title and filter
    // are checked too.
    void historyCsvBytes()
    {
        const QString path = m_out + QStringLiteral("/history.csv");
        m_dialogs->fileNames.push_back(path);
        m_window->findChild<QPushButton *>(QStringLiteral("ButtonGraphCSV"))->click();

        QCOMPARE(
            m_dialogs->fileDialogs,
            QStringList{inDocuments(QStringLiteral("창고_1_2024-05-10_2024-05-10_상세3.csv"))});
        QCOMPARE(m_dialogs->fileDialogTitles, QStringList{QStringLiteral("파일 저장")});
        QCOMPARE(m_dialogs->fileDialogFilters,
                 QStringList{QStringLiteral("CSV 파일 (*.csv);;모든 파일 (*.*)")});
        QCOMPARE(m_dialogs->messages, QStringList());
        const QByteArray bytes = fileBytes(path);
        // The file has no UTF-8 byte order mark, and every line ends in CR LF.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        // Output 2 is off throughout; output 5 is on at 08:30 but the model has four outputs;
        // the other owner's samples at the same seconds stay out.
        QCOMPARE(decodeCodePage949(path),
                 QStringLiteral("창고/1, TST4\r\n"
                                "일시,현재값,출력상태\r\n"
                                "2024-05-10 08:00:00,-18.5°C,A,B,\r\n"
                                "2024-05-10 08:10:00,-19°C,A,\r\n"
                                "2024-05-10 08:20:00,4.25°C,A,\"팬,후면\",\r\n"
                                "2024-05-10 08:30:00,5°C,\r\n"));
    }

    // SN-D's rows: defrost state alone, then defrost state with defrost mode, then only output 1.
    // The third row writes 압축기 even though ControllerInfo gives SN-D no output names.
    void defrostingModelExportsTheDefrostText()
    {
        m_subject = {3, QStringLiteral("제상창고"), QStringLiteral("RZ410"),
                     QStringLiteral("2024-05-10 00:00:00"), QStringLiteral("2024-05-10 23:59:59")};
        const QString path = m_out + QStringLiteral("/defrost.csv");
        m_dialogs->fileNames.push_back(path);
        m_table->exports().ButtonGraphCSVClick();
        QCOMPARE(decodeCodePage949(path), QStringLiteral("제상창고, RZ410\r\n"
                                                         "일시,현재값,출력상태\r\n"
                                                         "2024-05-10 09:00:00,1.5°C,제상,\r\n"
                                                         "2024-05-10 09:10:00,1.5°C,수동제상,\r\n"
                                                         "2024-05-10 09:20:00,1.5°C,압축기,\r\n"));
    }

    void emptyPeriodAndCancelledDialog()
    {
        // A June period holds no samples in the fixture.
        m_subject.fromText = QStringLiteral("2024-06-01 00:00:00");
        m_subject.toText = QStringLiteral("2024-06-01 23:59:59");
        m_table->exports().ButtonGraphCSVClick(); // cancelled: nothing written
        QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());

        // With a name queued, the empty period still writes the two header lines.
        const QString path = m_out + QStringLiteral("/empty.csv");
        m_dialogs->fileNames.push_back(path);
        m_table->exports().ButtonGraphCSVClick();
        QCOMPARE(decodeCodePage949(path),
                 QStringLiteral("창고/1, TST4\r\n일시,현재값,출력상태\r\n"));
    }

    // The alarm CSV writes the grid it is handed: the header labels first, then each row.
    void alarmListCsv()
    {
        QStandardItemModel grid(0, 3);
        grid.setHorizontalHeaderLabels({"경보종류", "경보발생시간", "경보해제시간"});
        grid.appendRow({new QStandardItem("HIGH"), new QStandardItem("2024-05-10 08:05:00"),
                        new QStandardItem("2024-05-10 08:15:00")});
        // A field holding quotes and a comma is quoted, with its quotes doubled. The empty release
        // time leaves a trailing comma.
        grid.appendRow({new QStandardItem("센서 \"단선\", 1"),
                        new QStandardItem("2024-05-10 09:00:00"), new QStandardItem("")});
        m_table->exports().setAlarmGrid([&grid] { return &grid; });
        const QString path = m_out + QStringLiteral("/alarms.csv");
        m_dialogs->fileNames.push_back(path);
        m_window->findChild<QPushButton *>(QStringLiteral("ButtonGraphCSV1"))->click();
        QCOMPARE(
            m_dialogs->fileDialogs,
            QStringList{inDocuments(QStringLiteral("창고_1_2024-05-10_2024-05-10_상세1.csv"))});
        QCOMPARE(decodeCodePage949(path),
                 QStringLiteral("경보종류,경보발생시간,경보해제시간\r\n"
                                "HIGH,2024-05-10 08:05:00,2024-05-10 08:15:00\r\n"
                                "\"센서 \"\"단선\"\", 1\",2024-05-10 09:00:00,\r\n"));
    }

    // A field that starts with =, +, -, @ or a tab gets a leading apostrophe. A field that also
    // needs quoting gets the apostrophe inside the quotes. "-18.5", a plain negative number, stays
    // as it is, while "-2+3" does not. Times, Korean text and an empty field pass unchanged.
    void formulaLikeTextsOpenAsText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("hyperlink") << "=HYPERLINK(\"http://x\")"
                                   << "\"'=HYPERLINK(\"\"http://x\"\")\"";
        QTest::newRow("plus") << "+1+cmd"
                              << "'+1+cmd";
        QTest::newRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("negative number") << "-18.5"
                                         << "-18.5";
        QTest::newRow("time") << "2024-05-10 08:05:00"
                              << "2024-05-10 08:05:00";
        QTest::newRow("name") << "고온 경보"
                              << "고온 경보";
        QTest::newRow("empty") << ""
                               << "";
    }

    void formulaLikeTextsOpenAsText()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        QByteArray out;
        // appendCsvField appends the field already in code page 949 bytes, so the expectation is
        // encoded the same way.
        appendCsvField(field, out);
        QCOMPARE(out, data::toCodePage949(written));
    }

    void controllerNamedLikeAFormulaOpensAsText()
    {
        // The controller's name leads the first line, so it gets the same apostrophe as any field.
        m_subject.deviceName = QStringLiteral("=HYPERLINK(1)");
        const QString path = m_out + QStringLiteral("/formula.csv");
        m_dialogs->fileNames.push_back(path);
        m_table->exports().ButtonGraphCSVClick();
        QVERIFY(decodeCodePage949(path).startsWith(QStringLiteral("'=HYPERLINK(1), TST4\r\n")));
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        m_subject.deviceName = QStringLiteral("창고🙂é");
        const QString path = m_out + QStringLiteral("/q.csv");
        m_dialogs->fileNames.push_back(path);
        m_table->exports().ButtonGraphCSVClick();
        QVERIFY(decodeCodePage949(path).startsWith(QStringLiteral("창고??, TST4\r\n")));
    }

    // The spreadsheet is built from the bundled template: row 1 is kept, the table's rows fill
    // rows 2 to 5, and every other archive entry is copied.
    void spreadsheetFromTheTemplate()
    {
        QVERIFY(loadTable(1));
        const QString path = m_out + QStringLiteral("/table.xlsx");
        m_dialogs->fileNames.push_back(path);
        QSignalSpy finished(&m_table->exports(), &HistoryExports::exportFinished);
        m_table->exports().ButtonGraphCSV2Click();
        QCOMPARE(m_dialogs->fileDialogs.size(), 0); // starts after the click has returned
        // The export runs after the click has returned, so the test waits for exportFinished.
        QVERIFY(finished.wait(20000));
        QCOMPARE(m_dialogs->messages, QStringList());
        QCOMPARE(m_dialogs->fileDialogTitles,
                 QStringList{QStringLiteral("저장할 위치를 선택하세요")});
        QCOMPARE(
            m_dialogs->fileDialogs,
            QStringList{inDocuments(QStringLiteral("창고_1_2024-05-10_2024-05-10_상세2.xlsx"))});

        const QJsonObject book = readWorkbook(path);
        QVERIFY(!book.isEmpty());
        QCOMPARE(cell(book, "A1"), QStringLiteral("시간")); // the template's own row 1
        QCOMPARE(cell(book, "H1"), QStringLiteral("누적가동시간"));
        QCOMPARE(cell(book, "A2"), QStringLiteral("2024-05-10 08:00:00"));
        QCOMPARE(cell(book, "B2"), QStringLiteral("-18.5"));
        QCOMPARE(cell(book, "D2"), QStringLiteral("k1 k3 "));
        QCOMPARE(cell(book, "E2"), QStringLiteral("HIGH"));
        QCOMPARE(cell(book, "G2"), QStringLiteral("2024-05-10 08:15:00"));
        QCOMPARE(cell(book, "E3"), QStringLiteral("Er1"));
        // The third sample (sheet row 4) carries k1's run in H and I, the same ten minutes as the
        // table's " [k1 : 10m]".
        QCOMPARE(cell(book, "H4"), QStringLiteral("k1"));
        QCOMPARE(cell(book, "I4"), QStringLiteral("10"));
        QCOMPARE(cell(book, "E5"), QStringLiteral("Er2"));
        const QJsonObject cells = book[u"cells"].toObject();
        // Traced from the table: row 2 fills A to G (7 cells), row 3 fills A to E (5), row 4 fills
        // A to D plus H and I (6), row 5 fills A to E (5), and the template's row 1 has 8.
        QCOMPARE(cells.size(), 8 + 7 + 5 + 6 + 5); // row 1 of the template + rows 2-5
        // Every cell, numbers included, is written as a string (openpyxl type "s").
        for (const QJsonValue &value : cells)
            QCOMPARE(value.toArray().at(1).toString(), QStringLiteral("s"));
        const QJsonObject widths = book[u"widths"].toObject();
        for (const char *column : {"E", "F", "G"})
            QCOMPARE(widths[QLatin1StringView(column)].toDouble(), 30.0);
        // The bundled template's column A holds a whole date-time (19 characters).
        QVERIFY2(widths[u"A"].toDouble() >= 19, qPrintable(QJsonDocument(widths).toJson()));

        // Every other entry of the template is copied byte for byte.
        const QJsonObject original = readWorkbook(templatePath())[u"entries"].toObject();
        const QJsonObject copied = book[u"entries"].toObject();
        // The output has exactly the template's entries, and all but the sheet are byte for byte
        // the same.
        QCOMPARE(copied.keys(), original.keys());
        for (const QString &name : original.keys())
            if (name != u"xl/worksheets/sheet1.xml")
                QCOMPARE(copied[name], original[name]);
    }

    // A template whose sheet names its elements with a namespace prefix gets the same cells, a
    // short prefix and one too long for the writer's fixed cell parts alike.
    void prefixedTemplateSheetGetsTheSameCells_data()
    {
        // One short prefix and one long prefix; the cells must come out the same for both.
        QTest::addColumn<QString>("prefix");
        QTest::newRow("short") << QStringLiteral("x");
        QTest::newRow("long") << QStringLiteral("spreadsheetMainNamespace");
    }
    void prefixedTemplateSheetGetsTheSameCells()
    {
        QFETCH(QString, prefix);
        const QString prefixed = m_dir->filePath(QStringLiteral("prefixed.xlsx"));
        QProcess python;
        // The script puts the prefix on every element name of sheet1.xml and turns the first
        // default xmlns into a prefixed one. Every other entry is copied unchanged.
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import re, sys, zipfile
source, target, prefix = sys.argv[1:4]
with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as zout:
    for item in zin.infolist():
        data = zin.read(item.filename)
        if item.filename == 'xl/worksheets/sheet1.xml':
            text = re.sub(r'<(/?)([A-Za-z]\w*)(?=[\s/>])',
                          lambda m: '<' + m.group(1) + prefix + ':' + m.group(2),
                          data.decode('utf-8'))
            data = text.replace('xmlns="', 'xmlns:' + prefix + '="', 1).encode('utf-8')
        zout.writestr(item, data)
)PY"),
                                                          templatePath(), prefixed, prefix});
        QVERIFY(python.waitForFinished(30000) && python.exitCode() == 0);
        QVERIFY(loadTable(1));
        QSignalSpy finished(&m_table->exports(), &HistoryExports::exportFinished);
        // Queues the file name, runs the export, waits for it to finish (without checking the
        // wait), and returns the cells openpyxl reads.
        const auto exported = [&](const QString &name) {
            const QString path = m_out + u'/' + name;
            m_dialogs->fileNames.push_back(path);
            m_table->exports().ButtonGraphCSV2Click();
            finished.wait(20000);
            return readWorkbook(path)[u"cells"].toObject();
        };
        // The plain template gives the reference; the prefixed one must match it cell for cell
        // with no message.
        const QJsonObject plain = exported(QStringLiteral("plain.xlsx"));
        m_table->exports().setTemplatePath([prefixed] { return prefixed; });
        const QJsonObject cells = exported(QStringLiteral("prefixed.xlsx"));
        QCOMPARE(m_dialogs->messages, QStringList());
        QCOMPARE(cells.size(), 8 + 7 + 5 + 6 + 5);
        QCOMPARE(cells, plain);
        const QByteArray sheet =
            QByteArray::fromHex(readWorkbook(m_out + QStringLiteral("/prefixed.xlsx"))[u"entries"]
                                    .toObject()[u"xl/worksheets/sheet1.xml"]
                                    .toString()
                                    .toLatin1());
        // The written sheet's raw XML names its cells with the template's prefix, starting with
        // A2.
        QVERIFY(sheet.contains(QByteArray("<" + prefix.toLatin1() + ":c r=\"A2\"")));
    }

    // Controller 4 reports every six minutes from 10:00 to 10:42, on sheet rows 2 to 9, so row 8
    // is 10:36 and row 9 is 10:42. From row 8 to row 9, k2's count grows by one six-minute step,
    // from 12 to 18.
    void annotationsFillTheirOutputsColumns()
    {
        // Outputs 1 and 2 for 30 and 12 minutes; then only output 2.
        exec(QStringLiteral(R"SQL(
INSERT INTO ControllerInfo(ControllerID, SerialNo, MasterID, ModelCODE) VALUES (4, 'SN-R', 1, 'TST4');
INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, DOut2, DOut3, DOut4, DOut5, Err)
VALUES ('SN-R', '2024-05-10 10:00:00', 1, 1, 1, 0, 0, 0, 0, '000'),
       ('SN-R', '2024-05-10 10:06:00', 1, 1, 1, 0, 0, 0, 0, '000'),
       ('SN-R', '2024-05-10 10:12:00', 1, 1, 1, 0, 0, 0, 0, '000'),
       ('SN-R', '2024-05-10 10:18:00', 1, 1, 1, 1, 0, 0, 0, '000'),
       ('SN-R', '2024-05-10 10:24:00', 1, 1, 1, 1, 0, 0, 0, '000'),
       ('SN-R', '2024-05-10 10:30:00', 1, 1, 1, 1, 0, 0, 0, '000'),
       ('SN-R', '2024-05-10 10:36:00', 1, 1, 1, 1, 0, 0, 0, '000'),
       ('SN-R', '2024-05-10 10:42:00', 1, 1, 0, 1, 0, 0, 0, '000');
)SQL"));
        QVERIFY(loadTable(4));
        const QString path = m_out + QStringLiteral("/runs.xlsx");
        m_dialogs->fileNames.push_back(path);
        QSignalSpy finished(&m_table->exports(), &HistoryExports::exportFinished);
        m_table->exports().ButtonGraphCSV2Click();
        QVERIFY(finished.wait(20000));
        const QJsonObject book = readWorkbook(path);
        QCOMPARE(cell(book, "H8"), QStringLiteral("k1"));
        QCOMPARE(cell(book, "I8"), QStringLiteral("30"));
        QCOMPARE(cell(book, "J8"), QStringLiteral("k2"));
        QCOMPARE(cell(book, "K8"), QStringLiteral("12"));
        QCOMPARE(cell(book, "H9"), QString());
        QCOMPARE(cell(book, "J9"), QStringLiteral("k2"));
        QCOMPARE(cell(book, "K9"), QStringLiteral("18"));
    }

    void calculationChainOfTheTemplateIsDropped()
    {
        // A template saved with formulas carries a calculation chain; the new sheet has none.
        const QString withChain = m_dir->filePath(QStringLiteral("chain.xlsx"));
        QProcess python;
        // An external script writes a copy of the template that carries a calculation chain.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QDir(qEnvironmentVariable("TARVINE_TEST_SOURCE_DIR"))
                          .filePath(QStringLiteral("tests/history/with_calc_chain.py")),
                      templatePath(), withChain});
        QVERIFY(python.waitForFinished(30000) && python.exitCode() == 0);
        m_table->exports().setTemplatePath([withChain] { return withChain; });
        QVERIFY(loadTable(1));
        const QString path = m_out + QStringLiteral("/chain.xlsx");
        m_dialogs->fileNames.push_back(path);
        QSignalSpy finished(&m_table->exports(), &HistoryExports::exportFinished);
        m_table->exports().ButtonGraphCSV2Click();
        QVERIFY(finished.wait(20000));
        const QJsonObject book = readWorkbook(path);
        QCOMPARE(cell(book, "A2"), QStringLiteral("2024-05-10 08:00:00"));
        const QJsonObject entries = book[u"entries"].toObject();
        // The chain's entry is gone, and neither the content types nor the workbook's relations
        // name it, while both still name the worksheet.
        QVERIFY(!entries.contains(u"xl/calcChain.xml"));
        for (const char *name : {"[Content_Types].xml", "xl/_rels/workbook.xml.rels"}) {
            const QByteArray xml =
                QByteArray::fromHex(entries[QLatin1StringView(name)].toString().toLatin1());
            QVERIFY2(!xml.contains("calcChain") && xml.contains("worksheet"), name);
        }
    }

    void missingOrBrokenTemplateWritesNothing()
    {
        // The template is checked before any name is asked for: a missing file gives the restart
        // message and no file dialog.
        m_table->exports().setTemplatePath([this] { return m_dir->filePath("none.xlsx"); });
        QSignalSpy finished(&m_table->exports(), &HistoryExports::exportFinished);
        m_table->exports().ButtonGraphCSV2Click();
        QVERIFY(finished.wait(5000));
        QCOMPARE(m_dialogs->messages,
                 QStringList{QStringLiteral("프로그램을 재 실행하여 시도해주세요.")});
        QCOMPARE(m_dialogs->fileDialogs, QStringList()); // no dialog, no file

        // A template that is no workbook: the file already under the chosen name stays as it was,
        // and no temporary file is left beside it.
        const QString broken = m_dir->filePath("broken.xlsx");
        QFile brokenFile(broken);
        QVERIFY(brokenFile.open(QIODevice::WriteOnly));
        brokenFile.write("not a zip");
        brokenFile.close();
        m_table->exports().setTemplatePath([broken] { return broken; });
        const QString path = m_out + QStringLiteral("/kept.xlsx");
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("old");
        kept.close();
        m_dialogs->fileNames.push_back(path);
        m_table->exports().ButtonGraphCSV2Click();
        QVERIFY(finished.wait(5000));
        // The messages pile up: the first is from the missing template, the second from the broken
        // one.
        QCOMPARE(m_dialogs->messages.size(), 2);
        QCOMPARE(m_dialogs->messages.last(),
                 QStringLiteral("프로그램을 재 실행하여 시도해주세요."));
        QCOMPARE(fileBytes(path), QByteArray("old"));
        // The out folder holds only the old file, so no temporary file is left beside it.
        QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.xlsx"});
    }

    // Without its module the spreadsheet export asks for a restart and logs the module's file;
    // nothing is written and the console goes on.
    void spreadsheetWithoutItsModule()
    {
        const QString empty = m_dir->filePath(QStringLiteral("no-modules"));
        QVERIFY(QDir().mkpath(empty));
        // The variable points the module search at an empty folder; the guard unsets it when the
        // test returns, even on failure.
        qputenv("TARVINE_MODULES", QFile::encodeName(empty));
        const auto restore = qScopeGuard([] { qunsetenv("TARVINE_MODULES"); });
        QVERIFY(loadTable(1));
        const QString path = m_out + QStringLiteral("/table.xlsx");
        m_dialogs->fileNames.push_back(path);
        QSignalSpy finished(&m_table->exports(), &HistoryExports::exportFinished);
        m_table->exports().ButtonGraphCSV2Click();
        QVERIFY(finished.wait(20000));
        QCOMPARE(m_dialogs->messages,
                 QStringList{QStringLiteral("프로그램을 재 실행하여 시도해주세요.")});
        QVERIFY(m_window->log().toPlainText().contains(QStringLiteral("tarvine_workbook")));
        QVERIFY(!QFile::exists(path));
    }

    void chartImage()
    {
        QString title;
        // The renderer stub records the title line it is given and returns a white 640 × 360
        // image.
        m_table->exports().setChartRenderer([&title](const QString &line) {
            title = line;
            QImage image(640, 360, QImage::Format_RGB32);
            image.fill(Qt::white);
            return image;
        });
        const QString path = m_out + QStringLiteral("/chart.jpg");
        m_dialogs->fileNames.push_back(path);
        m_window->findChild<QPushButton *>(QStringLiteral("ButtonGraphSave"))->click();
        QCOMPARE(m_dialogs->fileDialogs,
                 QStringList{inDocuments(QStringLiteral("창고_1_2024-05-10_2024-05-10.jpg"))});
        QCOMPARE(m_dialogs->fileDialogFilters,
                 QStringList{QStringLiteral("JPG 파일 (*.jpg);;모든 파일 (*.*)")});
        // The title line is the subject's name and model joined by ", ".
        QCOMPARE(title, QStringLiteral("창고/1, TST4"));
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(640, 360));

        // A failing render: the message, no file.
        m_table->exports().setChartRenderer(
            [](const QString &) -> QImage { throw std::runtime_error("render failed"); });
        m_dialogs->fileNames.push_back(m_out + QStringLiteral("/failed.jpg"));
        m_table->exports().ButtonGraphSaveClick();
        QCOMPARE(m_dialogs->messages, QStringList{FileFailure});
        QVERIFY(m_window->log().toPlainText().contains(QStringLiteral("render failed")));
        QVERIFY(!QFile::exists(m_out + QStringLiteral("/failed.jpg")));
        QVERIFY(!m_window->waitDialog().isShown());
    }

    // A disk that fills up while an export is written: the old file stays whole, no partial or
    // temporary file is left, and the operator reads why in Korean.
    void fullDiskKeepsTheOldFile_data()
    {
        // One row for each of the four exports, named by the file each one writes.
        QTest::addColumn<QString>("name");
        QTest::newRow("history CSV") << "history.csv";
        QTest::newRow("alarm CSV") << "alarms.csv";
        QTest::newRow("spreadsheet") << "table.xlsx";
        QTest::newRow("chart image") << "chart.jpg";
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QVERIFY(loadTable(1));
        // Twenty alarm rows, so the alarm CSV has something to write.
        QStandardItemModel grid(0, 1);
        grid.setHorizontalHeaderLabels({"경보종류"});
        for (int i = 0; i < 20; ++i)
            grid.appendRow(new QStandardItem(QStringLiteral("고온 경보 %1").arg(i)));
        m_table->exports().setAlarmGrid([&grid] { return &grid; });
        m_table->exports().setChartRenderer([](const QString &) {
            QImage image(640, 360, QImage::Format_RGB32);
            image.fill(Qt::white);
            return image;
        });
        const QString path = m_out + u'/' + name;
        // The old content, checked byte for byte after the failed write.
        const QByteArray old(2145, 'x');
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        m_dialogs->fileNames.push_back(path);
        {
            // The disk counts as full only while this object lives. The messages are awaited
            // inside the scope, because the spreadsheet export starts after its click.
            const ::testing::FullDisk full(64);
            HistoryExports &exports = m_table->exports();
            if (name == u"history.csv")
                exports.ButtonGraphCSVClick();
            else if (name == u"alarms.csv")
                exports.ButtonGraphCSV1Click();
            else if (name == u"table.xlsx")
                exports.ButtonGraphCSV2Click();
            else
                exports.ButtonGraphSaveClick();
            QTRY_COMPARE(m_dialogs->messages.size(), 1); // the spreadsheet starts after the click
        }
        QVERIFY2(m_dialogs->messages.constFirst().startsWith(QStringLiteral(
                     "파일을 저장하지 못했습니다. 기존 파일은 그대로 남아 있습니다.")),
                 qPrintable(m_dialogs->messages.constFirst()));
        // The message ends with the file's name.
        QVERIFY(m_dialogs->messages.constFirst().endsWith(name));
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        QVERIFY(!m_window->waitDialog().isShown());
    }

    // The record of the shown period: proposed name, the samples of [from, to) only, and a
    // ReportLog row carrying the hash the footer prints; a failure writes neither.
    void recordPdfOfTheShownPeriodIsLogged()
    {
        // The login ID must appear in the footer and in the ReportLog row.
        m_window->signIn().LoginID = QStringLiteral("demo");
        QSignalSpy finished(&m_table->exports(), &HistoryExports::exportFinished);
        const QString path = m_out + QStringLiteral("/record.pdf");
        m_dialogs->fileNames.push_back(path);
        m_window->findChild<QPushButton *>(QStringLiteral("ButtonRecordPdf"))->click();
        QVERIFY(finished.wait(20000));
        QCOMPARE(
            m_dialogs->fileDialogs,
            QStringList{inDocuments(QStringLiteral("창고_1_2024-05-10_2024-05-10_기록지.pdf"))});
        QCOMPARE(m_dialogs->messages, QStringList());

        const QString text = pdfText(path);
        for (const QString &expected :
             {QStringLiteral("SN-A"), QStringLiteral("창고"), QStringLiteral("TST4"),
              QStringLiteral("한계기준: 하한 -10.0℃ / 상한 50.0℃"), QStringLiteral("최저 -18.5℃"),
              QStringLiteral("이탈 1건"), QStringLiteral("08:00 ~ 08:20 (20분)"),
              QStringLiteral("· demo · 내용 해시")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u"\n---\n" + text));
        // 6.0 is only the 11 May sample's temperature, so it must not appear.
        QVERIFY2(!text.contains(QStringLiteral("6.0℃")), qPrintable(text)); // the next day's

        data::Query log(m_window->UniConnection1(), QStringLiteral("UniQueryTest"));
        log.add(QStringLiteral("select * from ReportLog"));
        log.open();
        QCOMPARE(log.recordCount(), 1);
        QCOMPARE(log.asInteger(QStringLiteral("MasterID")), 1);
        QCOMPARE(log.asInteger(QStringLiteral("ControllerID")), 1);
        QCOMPARE(log.asText(QStringLiteral("FromTime")), QStringLiteral("2024-05-10 00:00:00"));
        // The shown period ends at 23:59:59, yet the record's end is the next midnight, an end
        // that is not included.
        QCOMPARE(log.asText(QStringLiteral("ToTime")), QStringLiteral("2024-05-11 00:00:00"));
        QCOMPARE(log.asText(QStringLiteral("LoginID")), QStringLiteral("demo"));
        const QString hash = log.asText(QStringLiteral("ContentHash"));
        QCOMPARE(hash.size(), 64);
        // The footer prints the first 16 of the hash's 64 characters.
        QVERIFY(text.contains(hash.left(16)));
        log.close();

        // A folder that does not exist makes the record fail. The message carries the record's
        // prefix, the log gets a "Record : " line, and no second ReportLog row is written.
        m_dialogs->fileNames.push_back(m_dir->filePath(QStringLiteral("no-such-folder/r.pdf")));
        m_table->exports().ButtonRecordPdfClick();
        QVERIFY(finished.wait(20000));
        QCOMPARE(m_dialogs->messages,
                 QStringList{QStringLiteral("기록지를 만들지 못했습니다: ") + FileFailure});
        QVERIFY(m_window->log().toPlainText().contains(QStringLiteral("Record : ")));
        QVERIFY(!m_window->waitDialog().isShown());
        // The query is opened again to read the table afresh.
        log.open();
        QCOMPARE(log.recordCount(), 1);
    }

    // The settings screen's record of several controllers: the owner's controllers only, the last
    // whole day proposed, one PDF with a section for each chosen controller, read between turns
    // of the event loop.
    void recordScreenMakesOneDocumentOfTheChosenControllers()
    {
        m_window->signIn().LoginMasterID = 1;
        // At 09:00 on 11 May, the proposed date is 10 May, the last whole day, with the day option
        // chosen.
        m_clock->current = QDateTime(QDate(2024, 5, 11), QTime(9, 0));
        RecordScreen screen(*m_window, m_window->page(app::Page::Record));
        screen.open();
        QVERIFY(m_window->isActive(app::Page::Record));
        QStandardItemModel &list = screen.controllers();
        // Owner 1 has controllers 1 and 3; controller 2 belongs to owner 3 and is not listed.
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.item(0)->text(), QStringLiteral("제상창고"));
        QCOMPARE(list.item(1)->text(), QStringLiteral("창고"));
        auto *date = m_window->findChild<QDateEdit *>(QStringLiteral("DateRecord"));
        QCOMPARE(date->date(), QDate(2024, 5, 10));
        QVERIFY(m_window->findChild<QRadioButton *>(QStringLiteral("RadioRecordDay"))->isChecked());

        auto *make = m_window->findChild<QPushButton *>(QStringLiteral("ButtonRecordMake"));
        // With nothing chosen, the button asks for a controller and no file dialog opens.
        make->click();
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("제어기를 선택해 주세요.")});
        QCOMPARE(m_dialogs->fileDialogs, QStringList());

        m_window->findChild<QCheckBox *>(QStringLiteral("CheckRecordAll"))->click();
        QCOMPARE(list.item(1)->checkState(), Qt::Checked);
        const QString path = m_out + QStringLiteral("/records.pdf");
        m_dialogs->fileNames.push_back(path);
        QSignalSpy finished(&screen.run(), &RecordRun::finished);
        make->click();
        // Right after the click, finished has not fired while the overlay is already shown,
        // because the reads come in later turns of the event loop.
        QCOMPARE(finished.count(), 0); // the reads come in later turns of the event loop
        QVERIFY(m_window->waitDialog().isShown());
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(m_dialogs->fileDialogs,
                 QStringList{inDocuments(QStringLiteral("기록지_2024-05-10_2024-05-10.pdf"))});

        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("SN-A")) && text.contains(QStringLiteral("SN-D")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("SN-B")));
        data::Query log(m_window->UniConnection1(), QStringLiteral("UniQueryTest"));
        log.add(QStringLiteral("select ControllerID from ReportLog order by ControllerID"));
        log.open();
        // One ReportLog row is written for each chosen controller.
        QCOMPARE(log.recordCount(), 2);
    }

    void tiedToTheHistoryArea()
    {
        auto *area = new QWidget(m_window->page(app::Page::DetailPC));
        area->setGeometry(0, 0, 1900, 1000);
        // A real History with its table on a sized area, shown, so the chart has a real size.
        History history(*m_window, area);
        HistoryTable table(*m_window, history);
        m_window->activate(app::Page::DetailPC);
        m_window->show();
        QCoreApplication::processEvents();
        history.preparePeriod();
        history.SearchAlarmList(1);
        QSignalSpy loaded(&history, &History::loadFinished);
        history.GraphSearch(1, QStringLiteral("TST4"), QStringLiteral("창고"));
        QVERIFY(loaded.wait());
        // One read of the period for the table and the chart.
        QCOMPARE(table.model().rowCount(), 4);
        // The table's rows point at the history's own samples, so one read of the period serves
        // both the table and the chart.
        QCOMPARE(table.model().rows()->samples(), &history.samples());
        QCOMPARE(table.model().index(0, 4).data().toString(), QStringLiteral("HIGH"));

        HistoryChart &chart = history.chart1();
        // The chart's title is empty before the save and again after it: the export does not leave
        // its title on the chart.
        QCOMPARE(chart.title(), QString());
        const QString path = m_out + QStringLiteral("/chart.jpg");
        m_dialogs->fileNames.push_back(path);
        table.exports().ButtonGraphSaveClick();
        // GraphSearch was given "창고", so the name has no "_1" part.
        QCOMPARE(m_dialogs->fileDialogs,
                 QStringList{inDocuments(QStringLiteral("창고_2024-05-10_2024-05-10.jpg"))});
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // The saved image has the size of the chart's own image, which must be wider than 100
        // pixels.
        QCOMPARE(reader.size(), chart.toImage().size());
        QVERIFY2(reader.size().width() > 100, qPrintable(QString::number(reader.size().width())));
        QCOMPARE(chart.title(), QString());

        const QString csv = m_out + QStringLiteral("/history.csv");
        m_dialogs->fileNames.push_back(csv);
        table.exports().ButtonGraphCSVClick();
        QVERIFY(decodeCodePage949(csv).startsWith(QStringLiteral("창고, TST4\r\n")));
    }

    // runBehindOverlay must keep the UI thread's events flowing while the work runs, and must pass
    // the work's exception on to its caller.
    void exportRunKeepsTheEventLoopGoing()
    {
        // The work waits for a timer of the UI thread: it can only end if the UI thread keeps
        // processing events while the overlay is up.
        std::atomic<bool> ticked{false};
        bool overlayShown = false;
        QTimer::singleShot(10, m_window.get(), [&] {
            overlayShown = m_window->waitDialog().isShown();
            ticked = true;
        });
        runBehindOverlay(m_window->waitDialog(), QStringLiteral("저장중입니다."), [&ticked] {
            // The work polls for up to 500 × 10 ms, five seconds. ticked is atomic because the UI
            // thread's timer sets it while the work reads it.
            for (int i = 0; i < 500 && !ticked; ++i)
                QThread::msleep(10);
            if (!ticked)
                throw std::runtime_error("the UI thread was blocked");
        });
        QVERIFY(overlayShown);
        QVERIFY(!m_window->waitDialog().isShown());
        // An exception thrown by the work comes out of runBehindOverlay itself.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 runBehindOverlay(m_window->waitDialog(), QString(), [] {
                                     throw std::runtime_error("fails on the worker");
                                 }));
    }

    // A folder that cannot be written: each export says so in Korean, the system's reason goes
    // to the log memo.
    void failuresShowAKoreanMessageOfTheirKind()
    {
        // The alarm grid and the renderer are stubbed, so all four exports reach the point of
        // writing.
        QVERIFY(loadTable(1));
        QStandardItemModel grid(0, 1);
        m_table->exports().setAlarmGrid([&grid] { return &grid; });
        m_table->exports().setChartRenderer([](const QString &) {
            QImage image(64, 36, QImage::Format_RGB32);
            image.fill(Qt::white);
            return image;
        });
        const QString missing = m_dir->filePath(QStringLiteral("no-such-folder"));
        QSignalSpy finished(&m_table->exports(), &HistoryExports::exportFinished);
        const std::function<void()> exports[] = {
            [&] { m_table->exports().ButtonGraphCSVClick(); },
            [&] { m_table->exports().ButtonGraphCSV1Click(); },
            [&] {
                m_table->exports().ButtonGraphCSV2Click();
                // The spreadsheet export is the only one that finishes later, so its call waits
                // here for exportFinished.
                QVERIFY(finished.wait(20000));
            },
            [&] { m_table->exports().ButtonGraphSaveClick(); }};
        for (const auto &run : exports) {
            // The messages and the log are cleared each round, so each check sees only that
            // export's output.
            m_dialogs->messages.clear();
            m_window->log().clear();
            m_dialogs->fileNames.push_back(missing + QStringLiteral("/file"));
            run();
            // The expected text is WholeFileWriter's own failure text for the path.
            QCOMPARE(m_dialogs->messages, QStringList{app::WholeFileWriter::failureText(
                                              missing + QStringLiteral("/file"))});
            QVERIFY(m_window->log().toPlainText().startsWith(QStringLiteral("Export : ")));
        }
    }

    // The lines come in time order even where the database would return the rows otherwise
    // (here: no index to walk and the rows stored newest first; the indexes' names are taken by
    // another table, so opening the file does not create them again).
    void historyCsvIsInTimeOrder()
    {
        // The two indexes are dropped, and their names are then taken by indexes on another table.
        // The rows are put back newest first through a temporary table.
        exec(QStringLiteral("DROP INDEX IX_TempCheck_SerialNo_CheckDate;"
                            "DROP INDEX IX_TempCheck_CheckDate;"
                            "CREATE TABLE Elsewhere(x);"
                            "CREATE INDEX IX_TempCheck_SerialNo_CheckDate ON Elsewhere(x);"
                            "CREATE INDEX IX_TempCheck_CheckDate ON Elsewhere(x);"
                            "CREATE TEMP TABLE Newest AS SELECT * FROM TempCheck "
                            "ORDER BY CheckDate DESC;"
                            "DELETE FROM TempCheck;"
                            "INSERT INTO TempCheck SELECT * FROM Newest;"));
        const QString path = m_out + QStringLiteral("/ordered.csv");
        m_dialogs->fileNames.push_back(path);
        m_table->exports().ButtonGraphCSVClick();
        QStringList times;
        // The first two lines are the headers. Each following line starts with its 19-character
        // time, and the empty piece after the final CR LF is removed.
        for (const QString &line : decodeCodePage949(path).split(QStringLiteral("\r\n")).mid(2))
            times << line.left(19);
        times.removeAll(QString());
        QCOMPARE(times, (QStringList{"2024-05-10 08:00:00", "2024-05-10 08:10:00",
                                     "2024-05-10 08:20:00", "2024-05-10 08:30:00"}));
    }

    void proposedNamesAreSafe_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("name");
        // Each slash, backslash, reserved or control character becomes one underscore, and ".." is
        // kept. "a:b*c?\"<>|" gives a_b_c followed by five underscores, then the one before the
        // date. Korean letters and spaces are kept. The model is empty, so the name has no model
        // part, and the end time's date (11 May) is used.
        QTest::newRow("folder separators") << "../a/b\\c"
                                           << ".._a_b_c_2024-05-10_2024-05-11.jpg";
        QTest::newRow("reserved characters") << "a:b*c?\"<>|"
                                             << "a_b_c______2024-05-10_2024-05-11.jpg";
        QTest::newRow("control characters") << "a\nb\tc"
                                            << "a_b_c_2024-05-10_2024-05-11.jpg";
        QTest::newRow("Korean kept") << "냉동 창고"
                                     << "냉동 창고_2024-05-10_2024-05-11.jpg";
    }

    void proposedNamesAreSafe()
    {
        QFETCH(QString, device);
        QFETCH(QString, name);
        const ExportSubject subject{1, device, QString(), QStringLiteral("2024-05-10 00:00:00"),
                                    QStringLiteral("2024-05-11 10:00:00")};
        QCOMPARE(HistoryExports::proposedName(subject, QStringLiteral(".jpg")), name);
    }

private:
    void exec(const QString &sql)
    {
        // The connection is opened before its embedded handle is used.
        m_window->UniConnection1().open();
        data::execSql(m_window->UniConnection1().embeddedHandle(), sql);
    }

    // Owns the temporary folder. The save dialogs propose names in this folder, while the files
    // are written to its out subfolder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Exports are written here, so a listing of it shows only their files.
    QString m_out;
    std::unique_ptr<app::TfTarvine> m_window;
    ::testing::ScriptedDialogs *m_dialogs = nullptr;
    ::testing::SettableClock *m_clock = nullptr;
    // Owned through its parent widget on the DetailPC page.
    HistoryTable *m_table = nullptr;
    // Read by the exports through the lambda set in init.
    ExportSubject m_subject;
};

QTEST_MAIN(ExportsTest)
#include "tst_exports.moc"
