#pragma once

#include "data/Statement.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace data {
class Query;
}

namespace alarms {

// The actions an operator picks when acknowledging an alarm, in the order of the dialog. The
// code stored with an acknowledgement is the position in this list, counted from 1; the last
// one asks for the operator's own text.
const QStringList &ackReasons();
constexpr int TypedReasonCode = 6;
constexpr int AckCommentLimit = 100; // characters of the text field

namespace ackTexts {
inline const QString NothingChosen = QStringLiteral("조치 내용을 선택하거나 입력해 주세요.");
inline const QString TooLong = QStringLiteral("조치 내용은 100자를 넘을 수 없습니다.");
inline const QString NothingToAcknowledge = QStringLiteral("확인할 경보가 없습니다.");
} // namespace ackTexts

// What the dialog hands over: the chosen reason (1-based, 0: none) and the typed text.
struct AckChoice {
    int reasonCode = 0;
    QString text;
};

// The comment stored for a choice, or the refusal to show instead.
struct AckComment {
    QString comment; // never empty when there is no refusal
    QString refusal;
};
AckComment commentOf(const AckChoice &choice);

// Which alarms one acknowledgement covers: one record, or every active record of a controller.
struct AckTarget {
    qint64 alarmNo = 0; // 0: every active record of the controller
    qint32 controllerId = 0;
};

// The target's alarms still unacknowledged, oldest first: No, ControllerName, ErrCode, StartTime.
// Only the owner's shown controllers count.
data::Statement unacknowledgedStatement(qint32 masterId, const AckTarget &target);

// The dialog's heading for the first of those alarms: "{controller}  {alarm kind}  {start}", and
// " 외 {n}건" when more are acknowledged with it.
QString ackHeading(const QString &controllerName, const QString &errCode, const QString &startTime,
                   int more);

// The owner-scoped acknowledgement (usp_Alarm 'K') for the signed-in account `userId`.
data::Statement acknowledgeStatement(qint32 masterId, qint32 userId, const AckTarget &target,
                                     qint32 reasonCode, const QString &comment);

// What the acknowledgement answered: how many records it wrote, and the newest acknowledgement
// of those alarms (the first console's, when this one came second).
struct AckOutcome {
    int written = 0;
    bool acknowledged = false; // some acknowledgement of those alarms exists
    QString ackName;
    QDateTime ackTime;

    // What to tell the operator when nothing was written: who was first, or that no alarm was
    // left to acknowledge (ended, hidden, not the owner's); empty when rows were written.
    QString refusal() const;
};
AckOutcome readAckOutcome(const data::Query &query);

// The third line of an acknowledged row in the alarm list: "확인 {이름} {MM-dd HH:mm} · {조치}".
QString ackLine(const QString &name, const QDateTime &time, const QString &comment);

} // namespace alarms
