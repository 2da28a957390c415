#pragma once

#include "data/AuditTrail.h"
#include "detail/DetailRules.h"
#include "detail/DetailStatements.h"

#include <QString>
#include <optional>
#include <vector>

namespace detail {

// What is stored for the open controller, as the screen last read or saved it.
struct DetailCommitted {
    statements::SavedNames stored;  // names and limits; the controller name empty when unnamed
    QString defaultName;            // the positional name an unnamed controller is shown with
    std::optional<double> setPoint; // the stored set point; none before the first report

    // The controller name as the screen shows it.
    QString shownName() const;
};

// The edit in progress, free of widgets: what the editors hold when the operator saves.
struct DetailDraft {
    statements::SavedNames typed; // names as typed (the controller name as shown); limits unused
    std::optional<double> high;   // a readable number typed in the limit editor, else none
    std::optional<double> low;
    std::optional<double> setPoint; // set only when the operator typed or stepped the set point
    bool poweredOn = true;          // the controller as it was when edit mode began
};

// What a save does: nothing (refused, or nothing changed), or the update of names and limits
// and/or a set-point command, asked first with `question`.
struct SavePlan {
    QString refusal; // non-empty: refused with this message, nothing written
    std::optional<statements::SavedNames> update; // the row written, when it differs
    std::optional<double>
        setPointCommand; // a 'T' command, only for a set point the operator changed
    QString question;

    bool writesNothing() const { return refusal.isEmpty() && !update && !setPointCommand; }
    // What is stored after the save went through.
    DetailCommitted committedAfter(const DetailCommitted &before) const;
    // The audit rows of the save, one per value that changes, with the values as the screen
    // shows them: SETPOINT, LIMITS (상한, 하한) and NAMES (one row per name).
    std::vector<data::audit::Change> auditChanges(const DetailCommitted &before,
                                                  qint32 controllerId) const;
};

// The save decision. A switched-off controller keeps its name, set point, limits and output
// names: only its captions and input names are written. The positional default name is never
// stored. `range` is the set-point range of the controller's model.
SavePlan planSave(const DetailCommitted &committed, const DetailDraft &draft,
                  const SetPointRange &range);

} // namespace detail
