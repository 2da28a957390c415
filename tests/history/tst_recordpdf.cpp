// The temperature record as a PDF, read back as text the way an inspector's viewer extracts it.
#include "PdfText.h"
#include "RecordFixture.h"
#include "history/RecordPdf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace history;
using namespace record_fixture;

namespace {

// Starts from the sheet history::sheetOf builds for the samples and the serial's subject. It then
// overrides company, controller name and model with fixed text, so the header strings the tests
// look for are known.
RecordSheet sheetNamed(const SampleSeries &samples, const QString &serial)
{
    RecordSheet sheet = history::sheetOf(samples, subjectOf(serial));
    sheet.company = QStringLiteral("한빛마트");
    sheet.controllerName = QStringLiteral("냉장고1");
    sheet.model = QStringLiteral("TF-200");
    return sheet;
}

// A fixed issue time and issuer label, so the footer line with the issue time and "demo" can be
// matched exactly.
const RecordIssue Issue{QDateTime(QDate(2026, 3, 3), QTime(8, 30)), QStringLiteral("demo")};

// The QFile is closed when it leaves scope at the end of this function, so the PDF is complete on
// disk before the caller extracts its text.
void write(const QString &path, const std::vector<RecordSheet> &sheets)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    writeRecordPdf(file, sheets, Issue);
}

} // namespace

class RecordPdfTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: the temporary directory must exist, or every file path below points
    // nowhere.
    void init() { QVERIFY(m_dir.isValid()); }

    // The expected figures follow the fixture with limits 0/5: 9.0 from 10:00 to 10:39 gives one
    // 40-minute excursion, and the hole from 14:00 to 14:16 is 17 minutes. The collection rate is
    // (1440 − 17) / 1440 = 1423 / 1440 ≈ 98.8%.
    void dailyRecordShowsTheFixtureFigures()
    {
        const SampleSeries day = dayOf(Fixture);
        const RecordSheet sheet = sheetNamed(day, QStringLiteral("TV0000100001"));
        // A non-ASCII file name, so the writer is exercised with a Korean path.
        const QString path = m_dir.filePath(QStringLiteral("냉장고1_기록지.pdf"));

        write(path, {sheet});

        const QString text = pdfText(path);
        for (const char *expected :
             {"냉장·냉동 온도 기록지", "CCP 모니터링 일지 (저장·진열 온도)", "작성: 자동 기록",
              "한계기준: 하한 0.0℃ / 상한 5.0℃", "최저 3.0℃", "최고 9.0℃", "평균 3.2℃",
              "이탈 시간 40분", "이탈 1건", "10:00 ~ 10:40 (40분)", "수집률 98.8%",
              "자료 누락 17분", "14:00 ~ 14:17 (17분)", "TV0000100001", "한빛마트",
              "생성 2026-03-03 08:30:00 · demo · 내용 해시"}) {
            // On failure, prints the missing string and then the whole extracted text to show what
            // was there instead.
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + u"\n---\n" + text));
        }
        // The hash is extractable as printed, digits and letters alike.
        QVERIFY2(text.contains(shortHash(sheet.record.hash)), qPrintable(text));
    }

    void sectionsStartOnTheirOwnPagesNumberedAcrossTheDocument()
    {
        const SampleSeries day = dayOf(Fixture);
        const std::vector<RecordSheet> sheets = {
            sheetNamed(day, QStringLiteral("TV0000100001")),
            sheetNamed(dayOf({}), QStringLiteral("TV0000100002"))};
        const QString path = m_dir.filePath(QStringLiteral("two.pdf"));

        write(path, sheets);

        // Pages are separated by form feeds. A trailing feed leaves an empty last element, which
        // is dropped so the count is the page count; for example "a\fb\f" splits into three, and
        // two remain.
        QStringList pages = pdfText(path).split(u'\f');
        if (pages.last().trimmed().isEmpty())
            pages.removeLast();
        const auto total = QString::number(pages.size());
        QVERIFY2(pages.size() >= 2, qPrintable(pages.join(u'\f')));
        // Page numbers run across the whole document, so the first page reads 1 of the total
        // rather than 1 of its own section.
        QVERIFY(pages.first().contains(QStringLiteral("1/") + total + u"쪽"));
        QVERIFY(pages.last().contains(total + u'/' + total + u"쪽"));
        // Each section ends with its own hash, so the document's last page carries the second
        // sheet's.
        QVERIFY(pages.last().contains(shortHash(sheets[1].record.hash)));
        QVERIFY(!pages.first().contains(QStringLiteral("TV0000100002")));
        const auto second = std::find_if(pages.begin(), pages.end(), [](const QString &page) {
            return page.contains(QStringLiteral("TV0000100002"));
        });
        QVERIFY(second != pages.end());
        QVERIFY(second->contains(QStringLiteral("냉장·냉동 온도 기록지")));
        // Joins from the first page that names the second serial through the end, so the check
        // covers the second section alone.
        const QString secondSection = QStringList(second, pages.end()).join(u'\f');
        QVERIFY(secondSection.contains(QStringLiteral("이탈 없음")));
        QVERIFY(!secondSection.contains(QStringLiteral("TV0000100001")));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(RecordPdfTest)
#include "tst_recordpdf.moc"
