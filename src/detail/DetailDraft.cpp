#include "detail/DetailDraft.h"

namespace detail {

namespace {

QString shownSetPoint(const std::optional<double> &value)
{
    return value ? shownNumber(*value) : QString();
}

// The first name that its column cannot hold, as its refusal.
QString namesRefusal(const statements::SavedNames &names)
{
    std::vector<std::pair<const QString *, int>> checks{
        {&names.controllerName, ControllerNameMaxLength},
        {&names.tempName, CaptionMaxLength},
        {&names.setTempName, CaptionMaxLength}};
    for (const auto *cells : {&names.inputs, &names.outputs}) {
        for (const QString &name : *cells)
            checks.emplace_back(&name, IoNameMaxLength);
    }
    for (const auto &[name, maxLength] : checks) {
        const QString refusal = nameRefusal(*name, maxLength);
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

} // namespace

QString DetailCommitted::shownName() const
{
    return stored.controllerName.isEmpty() ? defaultName : stored.controllerName;
}

DetailCommitted SavePlan::committedAfter(const DetailCommitted &before) const
{
    DetailCommitted after = before;
    if (update)
        after.stored = *update;
    if (setPointCommand)
        after.setPoint = setPointCommand;
    return after;
}

SavePlan planSave(const DetailCommitted &committed, const DetailDraft &draft,
                  const SetPointRange &range)
{
    SavePlan plan;
    statements::SavedNames row = committed.stored;
    row.tempName = draft.typed.tempName;
    row.setTempName = draft.typed.setTempName;
    row.inputs = draft.typed.inputs;
    std::optional<double> setPoint;
    if (draft.poweredOn) {
        // The default name shown for an unnamed controller stays unstored.
        row.controllerName = draft.typed.controllerName == committed.shownName()
                                 ? committed.stored.controllerName
                                 : draft.typed.controllerName;
        row.outputs = draft.typed.outputs;
        row.highTemp = draft.high.value_or(committed.stored.highTemp);
        row.lowTemp = draft.low.value_or(committed.stored.lowTemp);
        // A set point is sent only when the operator changed it to another value.
        if (draft.setPoint && shownSetPoint(draft.setPoint) != shownSetPoint(committed.setPoint))
            setPoint = draft.setPoint;
    }

    plan.refusal = namesRefusal(row);
    if (plan.refusal.isEmpty() && row.highTemp < row.lowTemp)
        plan.refusal = QStringLiteral("상한온도는 하한온도보다 낮을 수 없습니다");
    if (plan.refusal.isEmpty() && setPoint && !range.contains(*setPoint))
        plan.refusal = QStringLiteral("설정값이 범위를 초과하였습니다");
    if (!plan.refusal.isEmpty())
        return plan;

    if (!(row == committed.stored))
        plan.update = row;
    plan.setPointCommand = setPoint;
    if (setPoint) {
        const QString from = shownSetPoint(committed.setPoint);
        plan.question = setPointChangeLine(from, shownNumber(*setPoint));
    }
    plan.question += QStringLiteral("저장하시겠습니까?");
    return plan;
}

} // namespace detail
