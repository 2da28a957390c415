#include "alarms/EscalationRules.h"

namespace alarms {

const QList<int> &escalationChoices()
{
    static const QList<int> choices = {0, 10, 15, 30, 60};
    return choices;
}

int nextEscalation(int minutes)
{
    const QList<int> &choices = escalationChoices();
    const qsizetype at = choices.indexOf(minutes);
    return choices.at(at < 0 ? 0 : (at + 1) % choices.size());
}

QString escalationCaption(int minutes)
{
    return QStringLiteral("경보 미확인 알림 ") +
           (minutes > 0 ? QString::number(minutes) + QStringLiteral("분") : QStringLiteral("OFF"));
}

data::Statement escalationSettingStatement(qint32 masterId)
{
    return {{QStringLiteral("Select UnackMinutes From AlarmSetting Where MasterID = :MasterID")},
            {{QStringLiteral("MasterID"), masterId}}};
}

data::Statement storeEscalationStatement(qint32 masterId, int minutes)
{
    return {{QStringLiteral("Exec usp_Alarm @Option = 'S', @MasterID = :MasterID, "
                            "@Minutes = :Minutes")},
            {{QStringLiteral("MasterID"), masterId}, {QStringLiteral("Minutes"), minutes}}};
}

data::Statement escalateStatement(qint32 masterId, const QString &token, const QString &claim)
{
    return {{QStringLiteral("Exec usp_Alarm @Option = 'E', @MasterID = :MasterID, "
                            "@Token = :Token, @Claim = :Claim")},
            {{QStringLiteral("MasterID"), masterId},
             {QStringLiteral("Token"), token},
             {QStringLiteral("Claim"), claim}}};
}

} // namespace alarms
