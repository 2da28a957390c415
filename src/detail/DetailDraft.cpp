/*
 * Decides what saving the detail edit writes. planSave merges the draft into a copy of the stored
 * row; for a switched-off controller it keeps the stored name, outputs, limits and set point. It
 * refuses the save for too-long names, inverted limits or an out-of-range set point, and otherwise
 * yields an update, a set-point command and a question. The resulting SavePlan then derives the
 * audit rows from the values before the save and the committed state after it, so the caller
 * writes the batch and refreshes the screen from one plan.
 */
#include "detail/DetailDraft.h"

namespace detail {

namespace {

// A missing set point shows as an empty string, so it compares equal only to another missing one,
// and its audit row reads from empty.
QString shownSetPoint(const std::optional<double> &value)
{
    return value ? shownNumber(*value) : QString();
}

// The first name that its column cannot hold, as its refusal.
QString namesRefusal(const statements::SavedNames &names)
{
    // Pairs each name with its column's limit: the controller name and both captions first, then
    // every input and every output name. The pointers point into `names`, which outlives the loop.
    std::vector<std::pair<const QString *, int>> checks{
        {&names.controllerName, ControllerNameMaxLength},
        {&names.tempName, CaptionMaxLength},
        {&names.setTempName, CaptionMaxLength}};
    for (const auto *cells : {&names.inputs, &names.outputs}) {
        for (const QString &name : *cells)
            checks.emplace_back(&name, IoNameMaxLength);
    }
    // Checks in that order and stops at the first refused name, so only one message is shown even
    // when several names are too long.
    for (const auto &[name, maxLength] : checks) {
        const QString refusal = nameRefusal(*name, maxLength);
        if (!refusal.isEmpty())
            return refusal;
    }
    // An empty string means every name fits its column.
    return {};
}

} // namespace

QString DetailCommitted::shownName() const
{
    // An empty stored name means unnamed, so the positional default name is shown in its place.
    return stored.controllerName.isEmpty() ? defaultName : stored.controllerName;
}

DetailCommitted SavePlan::committedAfter(const DetailCommitted &before) const
{
    // Starts from the previous state, so the default name and anything the plan leaves alone carry
    // over.
    DetailCommitted after = before;
    if (update)
        after.stored = *update;
    // Only a sent command replaces the set point; a save of names alone keeps the stored one.
    if (setPointCommand)
        after.setPoint = setPointCommand;
    return after;
}

std::vector<data::audit::Change> SavePlan::auditChanges(const DetailCommitted &before,
                                                        qint32 controllerId) const
{
    namespace actions = data::audit::actions;
    std::vector<data::audit::Change> changes;
    // Adds a row only when the shown texts differ, so a value retyped as itself, or a number
    // written differently that shows the same, leaves no audit row.
    auto add = [&](const char *action, const QString &target, const QString &from,
                   const QString &to) {
        if (from != to)
            changes.push_back({QLatin1StringView(action), controllerId, target, from, to});
    };
    // The set-point row comes first; with no stored set point its from-value is empty.
    if (setPointCommand)
        add(actions::SetPoint, QString(), shownSetPoint(before.setPoint),
            shownNumber(*setPointCommand));
    // Without an update, only the set-point row can exist.
    if (!update)
        return changes;
    const statements::SavedNames &from = before.stored;
    const statements::SavedNames &to = *update;
    add(actions::Limits, QStringLiteral("상한"), shownNumber(from.highTemp),
        shownNumber(to.highTemp));
    add(actions::Limits, QStringLiteral("하한"), shownNumber(from.lowTemp),
        shownNumber(to.lowTemp));
    // The controller's name as shown: an unnamed one by its positional default name.
    add(actions::Names, QStringLiteral("단말기 이름"), before.shownName(),
        to.controllerName.isEmpty() ? before.defaultName : to.controllerName);
    add(actions::Names, QStringLiteral("온도 이름"), from.tempName, to.tempName);
    add(actions::Names, QStringLiteral("설정온도 이름"), from.setTempName, to.setTempName);
    // One row per input whose name changed, numbered from 1 in its target, e.g. k = 2 gives the
    // target for input 3.
    for (std::size_t k = 0; k < from.inputs.size(); ++k)
        add(actions::Names, QStringLiteral("입력%1 이름").arg(k + 1), from.inputs[k], to.inputs[k]);
    for (std::size_t k = 0; k < from.outputs.size(); ++k)
        add(actions::Names, QStringLiteral("출력%1 이름").arg(k + 1), from.outputs[k],
            to.outputs[k]);
    return changes;
}

SavePlan planSave(const DetailCommitted &committed, const DetailDraft &draft,
                  const SetPointRange &range)
{
    SavePlan plan;
    // Starts from the stored row, so fields the draft may not change keep their stored values.
    statements::SavedNames row = committed.stored;
    // Captions and input names are written whatever the power state.
    row.tempName = draft.typed.tempName;
    row.setTempName = draft.typed.setTempName;
    row.inputs = draft.typed.inputs;
    std::optional<double> setPoint;
    // Only a controller that was on when editing began takes its name, outputs, limits and set
    // point from the draft.
    if (draft.poweredOn) {
        // The default name shown for an unnamed controller stays unstored.
        row.controllerName = draft.typed.controllerName == committed.shownName()
                                 ? committed.stored.controllerName
                                 : draft.typed.controllerName;
        row.outputs = draft.typed.outputs;
        // An unreadable limit (no value in the draft) keeps the stored limit, e.g. letters typed
        // for the high limit keep the stored high.
        row.highTemp = draft.high.value_or(committed.stored.highTemp);
        row.lowTemp = draft.low.value_or(committed.stored.lowTemp);
        // A set point is sent only when the operator changed it to another value.
        if (draft.setPoint && shownSetPoint(draft.setPoint) != shownSetPoint(committed.setPoint))
            setPoint = draft.setPoint;
    }

    // Refusals are checked in order (names, then limits, then the set-point range), and only the
    // first one found is reported.
    plan.refusal = namesRefusal(row);
    // Equal limits pass; only a high below the low is refused. A stored limit combined with a
    // typed one is compared as well.
    if (plan.refusal.isEmpty() && row.highTemp < row.lowTemp)
        plan.refusal = QStringLiteral("상한온도는 하한온도보다 낮을 수 없습니다");
    // The range is consulted only when a set point is to be sent, so the range passed in matters
    // only then.
    if (plan.refusal.isEmpty() && setPoint && !range.contains(*setPoint))
        plan.refusal = QStringLiteral("설정값이 범위를 초과하였습니다");
    if (!plan.refusal.isEmpty())
        return plan;

    // The update is left out when the row equals what is stored, so writesNothing can send the
    // editor back to read mode without a write.
    if (!(row == committed.stored))
        plan.update = row;
    plan.setPointCommand = setPoint;
    // The set-point line comes first and the closing question is appended, so a names-only save
    // asks just the closing question.
    if (setPoint) {
        const QString from = shownSetPoint(committed.setPoint);
        plan.question = setPointChangeLine(from, shownNumber(*setPoint));
    }
    plan.question += QStringLiteral("저장하시겠습니까?");
    return plan;
}

} // namespace detail
