// Acknowledging from the alarm list through the real widgets of the whole console: the "확인"
// button of a selected unacknowledged row, the dialog's refusals, the row's third line, and the
// answer when another console acknowledged first.
#include "AlarmListFixture.h"

#include "alarms/AckDialog.h"
#include "alarms/AlarmList.h"
#include "alarms/AlarmRowView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using alarms::testing::AlarmListFixture;

// Drives the alarm list of a full console fixture, rebuilt for every test, with two alarms of one
// controller, and reads widgets back by object name.
class AcknowledgeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AlarmListFixture> m_f;
    // Alarm numbers returned by addAlarm in init, used to match AlarmAck rows to the alarm that
    // was acknowledged.
    qint64 m_ongoing = 0;
    qint64 m_ended = 0;

    // Looks the dialog up by object name under the main window, so a test must have opened it
    // before calling methods on the result.
    alarms::AckDialog *dialog() const
    {
        return m_f->window().findChild<alarms::AckDialog *>(QStringLiteral("AckDialog"));
    }
    QWidget *ackButton(int row) const
    {
        // Row buttons are named by their row index, so row 0 is the top row as currently listed.
        return m_f->control(QStringLiteral("DButtonACK%1").arg(row));
    }
    QString ackLine(int row) const
    {
        const auto *label =
            qobject_cast<QLabel *>(m_f->control(QStringLiteral("DTextAL5%1").arg(row)));
        // Yields an empty string both when the row has no such label and when it is hidden, so an
        // unacknowledged row compares equal to QString().
        return label && label->isVisible() ? label->text() : QString();
    }

private slots:
    void init()
    {
        m_f = std::make_unique<AlarmListFixture>();
        // Two users of master 1: user 1 is the one signed in, and user 2 plays the other console
        // in anotherConsoleAcknowledgedFirst.
        m_f->run(QStringLiteral("INSERT INTO MasterUser(UserID, MasterID, LoginID, Password, "
                                "Name, Position) VALUES (1, 1, 'boss', 'pw', '관리자', '관리자'), "
                                "(2, 1, 'staff1', 'pw', '김직원', '직원')"));
        m_f->window().signIn().LoginUserID = 1;
        const int controller = m_f->addController(1, QStringLiteral("냉장고"));
        m_ended = m_f->addAlarm(controller, QStringLiteral("온도과도하강"),
                                QStringLiteral("2026-12-01 08:00:00"),
                                QStringLiteral("2026-12-01 09:30:00"));
        // An empty end time makes this alarm ongoing, and its later start puts it at row 0, above
        // the ended one.
        m_ongoing = m_f->addAlarm(controller, QStringLiteral("ER1"),
                                  QStringLiteral("2026-12-10 23:15:00"), QString());
        m_f->openList();
    }
    void cleanup() { m_f.reset(); }

    void rowButtonOpensTheDialogAndTheRowShowsWhoAcknowledged()
    {
        auto *first =
            qobject_cast<alarms::AlarmRowView *>(m_f->control(QStringLiteral("DRectangleAL10")));
        QVERIFY(first->markedUnacknowledged()); // the ongoing one, newest first
        QVERIFY(
            !qobject_cast<alarms::AlarmRowView *>(m_f->control(QStringLiteral("DRectangleAL11")))
                 ->markedUnacknowledged());
        m_f->clickItem(0);
        QVERIFY(ackButton(0)->isVisible());
        QTest::mouseClick(ackButton(0), Qt::LeftButton);
        alarms::AckDialog *box = dialog();
        QVERIFY(box->isVisible());
        QCOMPARE(box->heading(), QStringLiteral("냉장고  ER1  2026-12-10 23:15:00"));

        // Refusals keep the dialog open.
        const QList<std::tuple<int, QString, QString>> refused = {
            {-1, QString(), QStringLiteral("조치 내용을 선택하거나 입력해 주세요.")},
            {5, QStringLiteral("   "), QStringLiteral("조치 내용을 선택하거나 입력해 주세요.")},
            {5, QString(101, u'가'), QStringLiteral("조치 내용은 100자를 넘을 수 없습니다.")},
        };
        // Each case is one refusal: index -1 leaves no reason with an empty comment, a comment of
        // three spaces counts as blank, and 101 characters is one over the limit.
        for (const auto &[index, text, message] : refused) {
            box->reasonBox()->setCurrentIndex(index);
            box->commentField()->setText(text);
            QTest::mouseClick(box->saveButton(), Qt::LeftButton);
            QCOMPARE(m_f->dialogs().messages.last(), message);
            QVERIFY(box->isVisible());
        }
        // None of the refused saves may have written a row.
        QCOMPARE(m_f->scalar(QStringLiteral("Select Count(*) as V From AlarmAck")), 0);

        // Combo index 5 is stored as ReasonCode 6 in the check below, so the stored code is the
        // index plus one.
        box->reasonBox()->setCurrentIndex(5);
        box->commentField()->setText(QStringLiteral("압축기 재가동"));
        QTest::mouseClick(box->saveButton(), Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QVERIFY(m_f->settle()); // the list is read again
        QCOMPARE(m_f->scalar(QStringLiteral("Select Count(*) as V From AlarmAck Where AlarmNo = ") +
                             QString::number(m_ongoing) +
                             QStringLiteral(" And UserID = 1 And ReasonCode = 6 And Comment = "
                                            "'압축기 재가동'")),
                 1);
        // The audit row's old value is the unacknowledged state and its new value the comment
        // text.
        QCOMPARE(m_f->scalar(QStringLiteral("Select Count(*) as V From AuditLog Where Action = "
                                            "'ALARM_ACK' And OldValue = '미확인' And NewValue = "
                                            "'압축기 재가동'")),
                 1);
        // The third line names the acknowledging user's Name column (user 1) and ends with the
        // comment after a middle dot, with the time between.
        QVERIFY(ackLine(0).startsWith(QStringLiteral("확인 관리자 ")));
        QVERIFY(ackLine(0).endsWith(QStringLiteral(" · 압축기 재가동")));
        QVERIFY(
            !qobject_cast<alarms::AlarmRowView *>(m_f->control(QStringLiteral("DRectangleAL10")))
                 ->markedUnacknowledged());
        // Acknowledging row 0 must leave the other alarm's line hidden.
        QCOMPARE(ackLine(1), QString());
        m_f->clickItem(0);
        QVERIFY(!ackButton(0)->isVisible()); // acknowledged: no button
        m_f->clickItem(1);
        QVERIFY(ackButton(1)->isVisible()); // an ended alarm may still be acknowledged
    }

    // The other console's row is written after this dialog opened but before saving, so only the
    // save itself can find it.
    void anotherConsoleAcknowledgedFirst()
    {
        m_f->clickItem(0);
        QTest::mouseClick(ackButton(0), Qt::LeftButton);
        // Meanwhile a second console writes its acknowledgement.
        m_f->run(QStringLiteral("INSERT INTO AlarmAck(AlarmNo, ControllerID, UserID, LoginID, "
                                "UserName, AckTime, ReasonCode, Comment) VALUES (%1, 1, 2, "
                                "'staff1', '김직원', '2026-12-11 07:05:00.000', 1, "
                                "'제상 운전 중(정상)')")
                     .arg(m_ongoing));
        dialog()->reasonBox()->setCurrentIndex(1);
        // Saving closes the dialog instead of refusing, and the message shows user 2's name with
        // the stored time cut to minutes: 07:05:00.000 becomes 07:05.
        QTest::mouseClick(dialog()->saveButton(), Qt::LeftButton);
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(m_f->dialogs().messages.last(),
                 QStringLiteral("이미 확인된 경보입니다. (확인자: 김직원, 2026-12-11 07:05)"));
        // The count stays at the one row inserted above, so this save wrote nothing.
        QCOMPARE(m_f->scalar(QStringLiteral("Select Count(*) as V From AlarmAck")), 1);
    }
};

QTEST_MAIN(AcknowledgeTest)
#include "tst_acknowledge.moc"
