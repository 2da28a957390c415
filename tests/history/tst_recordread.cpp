// The temperature record read from the embedded database: the acknowledgements the console's own
// acknowledgement writes show in the excursions they belong to, and in the PDF.
#include "PdfText.h"
#include "RecordFixture.h"
#include "SeededDatabase.h"
#include "alarms/AckRules.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedDatabase.h"
#include "history/RecordPdf.h"
#include "history/RecordRead.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace history;

namespace {

// Midnight of the seeded day. The request is for controller 3 over the following 24 hours.
const QDateTime From(QDate(2024, 5, 10), QTime(0, 0));
const RecordRequest Request{3, From, From.addDays(1)};

// A minute offset from From, in the text form the CheckDate and alarm time columns hold. For
// example, 602 gives 10:02:00.000 on the seeded day.
QString minuteText(int minute)
{
    return From.addSecs(60 * minute).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// The same minute offset as epoch-style milliseconds by way of its day number, comparable with
// Excursion::fromMs and ackMs.
std::int64_t msAt(int minute)
{
    return dayMilliseconds(data::toDayNumber(From.addSecs(60 * minute)));
}

} // namespace

class RecordReadTest : public QObject {
    Q_OBJECT
private slots:
    // Controller 3 of owner 1 (SN0003) on the seeded day: the record's fixture (9.0 from 10:00
    // to 10:39, nothing from 14:00 to 14:16) and 9.0 from 06:00 to 06:09, limits 0 / 5.
    // Alarms: 10 during the 10:00 excursion, acknowledged by the administrator; 11 active since
    // 09:30, acknowledged by the staff; 12 during the 06:00 excursion, never acknowledged;
    // 13 ended before the 10:00 excursion, 14 of controller 4 and 15 started at 09:50 with an end
    // that is no time, all acknowledged.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_connection = seed::connectToNew(m_dir.path());
        m_connection->open();
        record_fixture::Stretches stretches = record_fixture::Fixture;
        // Adds 9.0 from minute 360 to 370, the 06:00 excursion that alarm 12 sits in and nobody
        // acknowledges.
        stretches.push_back({360, 370, 9.0f});
        const SampleSeries day = record_fixture::dayOf(stretches);
        // Everything runs in one transaction. The limits of controller 3 are set to 0 / 5 so that
        // 9.0 counts as an excursion.
        QStringList sql{QStringLiteral("BEGIN;"),
                        QStringLiteral("UPDATE ControllerInfo SET HighTemp = 5.0, LowTemp = 0.0 "
                                       "WHERE ControllerID = 3;")};
        for (std::size_t i = 0; i < day.time.size(); ++i) {
            // Day numbers are fractions of a day that are not exact in binary, so the minute is
            // rounded rather than truncated. For example, minute 600 is 600 / 1440 of a day and
            // must come back as 600.
            const int minute = int(std::lround((day.time[i] - record_fixture::FirstDay) * 1440));
            sql << QStringLiteral("INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, "
                                  "DOut1, DOut2, DOut3, DOut4, DOut5, DefrostMode, DefrostState, "
                                  "Err) VALUES('SN0003', '%1', %2, 2.0, 0, 0, 0, 0, 0, 0, 0, "
                                  "'000');")
                       .arg(minuteText(minute))
                       .arg(double(day.temperature[i]), 0, 'f', 1);
        }
        // Alarm windows by minute: 10 runs 602–641 and 14 has the same times on controller 4; 11
        // starts at 570 with an empty end; 12 runs 361–371; 13 runs 480–510, ending before the
        // 10:00 excursion; 15 starts at 590 with an end that is not a time.
        sql << QStringLiteral("INSERT INTO Alarm(No, ControllerID, ErrCode, StartTime, EndTime) "
                              "VALUES (10, 3, 'HIGH', '%1', '%2'), (11, 3, 'DOOR', '%3', ''),"
                              "(12, 3, 'HIGH', '%4', '%5'), (13, 3, 'HIGH', '%6', '%7'),"
                              "(14, 4, 'HIGH', '%1', '%2'), (15, 3, 'HIGH', '%8', '알 수 없음');")
                   .arg(minuteText(602), minuteText(641), minuteText(570), minuteText(361),
                        minuteText(371), minuteText(480), minuteText(510), minuteText(590));
        sql << QStringLiteral("COMMIT;");
        data::execSql(m_connection->embeddedHandle(), sql.join(u'\n'));
        // Acknowledgements go through the console's own acknowledge statement, not direct inserts,
        // so the rows are written exactly as the console writes them.
        acknowledge(1, 10, 3, QStringLiteral("문 닫고 제품 이동"));
        acknowledge(2, 11, 3, QStringLiteral("점검 요청"));
        acknowledge(1, 13, 3, QStringLiteral("이전 경보"));
        acknowledge(1, 14, 4, QStringLiteral("다른 제어기"));
        acknowledge(1, 15, 3, QStringLiteral("종료 미상"));
    }

    void excursionsCarryTheAcknowledgementsOfTheirAlarms()
    {
        const RecordSheet sheet = readRecordSheet(*m_connection, Request);

        QCOMPARE(sheet.subject.serial, QStringLiteral("SN0003"));
        // Two excursions: the 06:00 one first, then the 10:00 one.
        QCOMPARE(sheet.record.excursions.size(), std::size_t(2));
        // Alarm 12 was never acknowledged, so the 06:00 excursion carries nothing.
        QVERIFY(sheet.record.excursions[0].acknowledgements.empty());
        const Excursion &acknowledged = sheet.record.excursions[1];
        // The excursion starts at 10:00, minute 600, even though alarm 10 starts two minutes
        // later.
        QCOMPARE(acknowledged.fromMs, msAt(600));
        QStringList shown;
        for (const AlarmAcknowledgement &a : acknowledged.acknowledgements) {
            shown << a.userName + u'|' + a.comment;
            // The seeded server clock wrote both acknowledgements.
            QCOMPARE(a.ackMs, msAt(720));
        }
        // Only alarm 11 (active since 09:30) and alarm 10 attach, in this order. Alarm 13 ended
        // earlier, 14 belongs to controller 4, and 15 has no readable end.
        QCOMPARE(shown, (QStringList{QStringLiteral("김직원|점검 요청"),
                                     QStringLiteral("한빛냉동|문 닫고 제품 이동")}));
    }

    void pdfShowsWhoAcknowledgedWhenAndWhatWasDone()
    {
        const RecordSheet sheet = readRecordSheet(*m_connection, Request);
        const QString path = m_dir.filePath(QStringLiteral("record.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Issued at the end of the requested day by the label ADMIN1.
        writeRecordPdf(file, {sheet}, {From.addDays(1), QStringLiteral("ADMIN1")});
        file.close();

        const QString text = pdfText(path);
        const QStringList lines = text.split(u'\n');
        // Returns the first extracted line holding the part, with whitespace collapsed, or an
        // empty string. On an empty string the later contains checks fail and print the text.
        auto lineWith = [&](const QString &part) {
            for (const QString &line : lines) {
                if (line.contains(part))
                    return line.simplified();
            }
            return QString();
        };
        // The acknowledger, the acknowledgement time as month-day and hour-minute (minute 720 is
        // 12:00), and the comment must all sit on the excursion's own row.
        const QString acknowledged = lineWith(QStringLiteral("10:00 ~ 10:40 (40분)"));
        for (const QString &part :
             {QStringLiteral("김직원"), QStringLiteral("05-10 12:00"), QStringLiteral("점검 요청")})
            QVERIFY2(acknowledged.contains(part), qPrintable(acknowledged + u"\n---\n" + text));
        // The administrator's acknowledgement is only required somewhere in the text, not on the
        // excursion row.
        QVERIFY2(text.contains(QStringLiteral("한빛냉동")) &&
                     text.contains(QStringLiteral("문 닫고 제품 이동")),
                 qPrintable(text));
        // Comments of the acknowledgements the reader excludes must not reach the PDF.
        for (const QString &absent : {QStringLiteral("이전 경보"), QStringLiteral("다른 제어기"),
                                      QStringLiteral("종료 미상")})
            QVERIFY2(!text.contains(absent), qPrintable(text));
        // The unacknowledged excursion's row ends with its defrost cell.
        QVERIFY2(lineWith(QStringLiteral("06:00 ~ 06:10 (10분)")).endsWith(u"아니오"),
                 qPrintable(text));
    }

    // Two reads of unchanged data give the same hash. Changing only an acknowledgement comment
    // changes it, so the hash covers acknowledgements as well as samples.
    void changedActionChangesTheHash()
    {
        const QByteArray hash = readRecordSheet(*m_connection, Request).record.hash;
        QCOMPARE(readRecordSheet(*m_connection, Request).record.hash, hash);

        data::execSql(
            m_connection->embeddedHandle(),
            QStringLiteral("UPDATE AlarmAck SET Comment = '문 닫음' WHERE AlarmNo = 10;"));
        QVERIFY(readRecordSheet(*m_connection, Request).record.hash != hash);
    }

private:
    // Runs the console's acknowledge statement for one alarm of one controller. The Written column
    // must report exactly one row, so an acknowledgement that writes nothing fails here rather
    // than later.
    void acknowledge(qint32 userId, qint64 alarmNo, qint32 controllerId, const QString &comment)
    {
        data::Query query(*m_connection, QStringLiteral("UniQueryAck"));
        data::load(query,
                   alarms::acknowledgeStatement(1, userId, {alarmNo, controllerId}, 6, comment));
        query.execute();
        QCOMPARE(query.asInteger(QStringLiteral("Written")), 1);
    }

    QTemporaryDir m_dir;
    // A fresh connection to a newly seeded database is made for each test in init.
    std::unique_ptr<data::Connection> m_connection;
};

QTEST_MAIN(RecordReadTest)
#include "tst_recordread.moc"
