/*
 * Builds the simulator's view of the model catalogue. Each Model row becomes a ControllerModel
 * whose output roles are found from its K1Name to K5Name texts. The role list then answers whether
 * a model heats, cools or defrosts.
 */
#include "ControllerModel.h"

#include "Statement.h"

#include <algorithm>

namespace sim {

bool ControllerModel::reportsDefrost() const
{
    static const QStringList defrostModels{QStringLiteral("RZ410"), QStringLiteral("RZ520"),
                                           QStringLiteral("RZ610"), QStringLiteral("RZ620"),
                                           QStringLiteral("RZ730")};
    // Both conditions must hold, so a listed model whose output names carry no defrost text
    // returns false.
    return defrostModels.contains(code) && has(OutputRole::Defrost);
}

OutputRole roleOfOutput(const QString &name)
{
    // Order matters: "제상히터" is a defrost heater, "응축기팬" a condenser fan, "압축기2" a stage.
    if (name.contains(u"제상"))
        return OutputRole::Defrost;
    if (name.contains(u"응축"))
        return OutputRole::CondenserFan;
    // A name ending in '2' counts as a second stage. Names matching no rule, empty ones included,
    // fall through to None.
    if (name.contains(u"압축") || name.contains(u"냉동기"))
        return name.endsWith(u'2') ? OutputRole::SecondStage : OutputRole::Compressor;
    if (name.contains(u"팬"))
        return OutputRole::Fan;
    if (name.contains(u"경보"))
        return OutputRole::Alarm;
    if (name.contains(u"조명"))
        return OutputRole::Light;
    if (name.contains(u"히터"))
        return OutputRole::Heater;
    return OutputRole::None;
}

QList<ControllerModel> loadModels(sqlite3 *db)
{
    Statement query(db, "SELECT Code, InCount, OutCount, SetCountLow, SetCountHigh, "
                        "K1Name, K2Name, K3Name, K4Name, K5Name FROM Model ORDER BY Code");
    QList<ControllerModel> models;
    while (query.step()) {
        ControllerModel m;
        m.code = query.text(0);
        // Both counts are clamped to 0..5 because only five name columns exist. The role loop
        // reads columns 5 to 4 + outCount.
        m.inCount = int(std::clamp<qint64>(query.integer(1), 0, 5));
        m.outCount = int(std::clamp<qint64>(query.integer(2), 0, 5));
        m.setLow = query.real(3);
        m.setHigh = query.real(4);
        for (int k = 0; k < m.outCount; ++k)
            m.roles.append(roleOfOutput(query.text(5 + k)));
        models.append(m);
    }
    return models;
}

} // namespace sim
