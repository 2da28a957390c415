/*
 * Holds the rules of an acknowledgement, with no widgets and no database access of its own.
 * unacknowledgedStatement reads the target's open alarms, and ackHeading names them in the dialog.
 * On save, commentOf turns the dialog's choice into the stored comment or a refusal, and
 * acknowledgeStatement builds the owner-scoped call. readAckOutcome then reads the call's answer,
 * and AckOutcome::refusal explains an answer that wrote nothing. ackLine formats an acknowledged
 * row for the list.
 */
#include "alarms/AckRules.h"

#include "data/Query.h"

namespace alarms {

const QStringList &ackReasons()
{
    // The list is built once, on the first call. A preset's position is its stored code, so
    // reordering changes what existing codes mean, and the typed entry must stay at position
    // TypedReasonCode.
    static const QStringList reasons = {
        QStringLiteral("제상 운전 중(정상)"),     QStringLiteral("문 열림 - 닫음 조치"),
        QStringLiteral("상품 입고·진열 작업 중"), QStringLiteral("설비 점검·수리 요청"),
        QStringLiteral("온도 센서 점검"),         QStringLiteral("직접 입력"),
    };
    return reasons;
}

AckComment commentOf(const AckChoice &choice)
{
    const QString text = choice.text.trimmed();
    // The length is checked before the reason, so a text over 100 characters is refused as too
    // long even when nothing is chosen.
    if (text.size() > AckCommentLimit)
        return {{}, ackTexts::TooLong};
    // Code 0 (nothing chosen) and any code past the list's size are both refused with the same
    // message.
    if (choice.reasonCode < 1 || choice.reasonCode > ackReasons().size())
        return {{}, ackTexts::NothingChosen};
    // For the typed reason, the trimmed text alone is the comment, so text that is blank after
    // trimming is refused.
    if (choice.reasonCode == TypedReasonCode)
        return text.isEmpty() ? AckComment{{}, ackTexts::NothingChosen} : AckComment{text, {}};
    // A preset with a note typed beside it keeps both.
    const QString preset = ackReasons().at(choice.reasonCode - 1);
    // For example, code 2 with "left open" gives "문 열림 - 닫음 조치 - left open", and code 2 with no
    // text gives the preset alone.
    return {text.isEmpty() ? preset : preset + QStringLiteral(" - ") + text, {}};
}

data::Statement unacknowledgedStatement(qint32 masterId, const AckTarget &target)
{
    // The left join with "K.No Is Null" keeps only unacknowledged alarms, and the inner join
    // filtered by MasterID keeps only the owner's controllers. A nonzero AlarmNo picks that one
    // record. AlarmNo 0 picks the controller's records whose EndTime is null or empty.
    return {
        {QStringLiteral("Select A.No, C.ControllerName, A.ErrCode, A.StartTime from Alarm as A"),
         QStringLiteral("Inner Join ControllerInfo as C On A.ControllerID = C.ControllerID"),
         QStringLiteral("Left Join AlarmAck as K On K.AlarmNo = A.No"),
         QStringLiteral("Where C.MasterID = :MasterID And K.No Is Null"),
         QStringLiteral("And (A.No = :AlarmNo Or (:AlarmNo = 0 And A.ControllerID = "
                        ":ControllerID And ISNULL(A.EndTime, '') = ''))"),
         QStringLiteral("Order by A.StartTime, A.No")},
        {{QStringLiteral("MasterID"), masterId},
         {QStringLiteral("AlarmNo"), target.alarmNo},
         {QStringLiteral("ControllerID"), target.controllerId}}};
}

QString ackHeading(const QString &controllerName, const QString &errCode, const QString &startTime,
                   int more)
{
    QString heading =
        controllerName + QStringLiteral("  ") + errCode + QStringLiteral("  ") + startTime;
    // more counts the alarms after the first; for example, 2 appends " 외 2건".
    if (more > 0)
        heading += QStringLiteral(" 외 ") + QString::number(more) + QStringLiteral("건");
    return heading;
}

data::Statement acknowledgeStatement(qint32 masterId, qint32 userId, const AckTarget &target,
                                     qint32 reasonCode, const QString &comment)
{
    return {{QStringLiteral("Exec usp_Alarm @Option = 'K', @MasterID = :MasterID, "
                            "@UserID = :UserID, @ControllerID = :ControllerID, "
                            "@AlarmNo = :AlarmNo, @ReasonCode = :ReasonCode, @Comment = :Comment")},
            {{QStringLiteral("MasterID"), masterId},
             {QStringLiteral("UserID"), userId},
             {QStringLiteral("ControllerID"), target.controllerId},
             {QStringLiteral("AlarmNo"), target.alarmNo},
             {QStringLiteral("ReasonCode"), reasonCode},
             {QStringLiteral("Comment"), comment}}};
}

// A write of any rows means no refusal. Otherwise, with no acknowledgement found the operator is
// told nothing was left; when one exists, its author and time are named.
QString AckOutcome::refusal() const
{
    if (written > 0)
        return {};
    if (!acknowledged)
        return ackTexts::NothingToAcknowledge;
    return QStringLiteral("이미 확인된 경보입니다. (확인자: ") + ackName + QStringLiteral(", ") +
           ackTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QLatin1Char(')');
}

AckOutcome readAckOutcome(const data::Query &query)
{
    AckOutcome outcome;
    outcome.written = int(query.asInteger(QStringLiteral("Written")));
    // A null AckTime means no acknowledgement of those alarms exists, and then AckName and AckTime
    // are left unread.
    outcome.acknowledged = !query.isNull(QStringLiteral("AckTime"));
    if (outcome.acknowledged) {
        outcome.ackName = query.asText(QStringLiteral("AckName"));
        outcome.ackTime = query.asDateTime(QStringLiteral("AckTime"));
    }
    return outcome;
}

QString ackLine(const QString &name, const QDateTime &time, const QString &comment)
{
    // For example, "확인 {name} 03-05 14:20 · {comment}", with the month and day but no year.
    return QStringLiteral("확인 ") + name + QLatin1Char(' ') +
           time.toString(QStringLiteral("MM-dd HH:mm")) + QStringLiteral(" · ") + comment;
}

} // namespace alarms
