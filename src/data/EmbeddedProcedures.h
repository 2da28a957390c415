#pragma once

#include "data/Backend.h"
#include "data/TsqlAdapter.h"

#include <memory>

namespace data {

class EmbeddedBackend;
class ResultSet;

// The stored procedures of the shared database, for the embedded database:
//   usp_User 'O' @LoginID            the account rows of that LoginID (letter case ignored)
//   usp_User 'E' @LoginID, @Password, @Name, @Position
//                                    creates the account; a new administrator (and any account
//                                    created here) is its own owner: MasterID = UserID. An
//                                    existing LoginID is refused.
//   usp_Temp 'A' @MasterID, @Page, @PAGE_SIZE
//                                    one page (1-based) of the owner's controllers in
//                                    ControllerID order, with names, latest state and model data
//   usp_Controller 'T' @ControllerID, @SetTemp            queues a set point (ControllerCommand)
//   usp_Controller 'P' @ControllerID, @PowerState, @Defrost  queues power and defrost state
//                                    ('T' and 'P' with @MasterID: refused unless the controller
//                                    belongs to that owner)
//   usp_Controller 'F' @MasterID, @Serial
//                                    registers the serial number to the owner: an unknown serial
//                                    gets its ControllerInfo row (default model), a free one
//                                    (MasterID -1) is taken over, one of another owner is refused
//   usp_Alarm 'K' @MasterID, @UserID, @ControllerID, @AlarmNo, @ReasonCode, @Comment
//                                    acknowledges alarm @AlarmNo, or with @AlarmNo 0 every active
//                                    alarm of @ControllerID, for the owner's account @UserID
//                                    (alarms of other owners and alarms acknowledged before are
//                                    left alone); one row: Written (rows written), AckName and
//                                    AckTime of the newest acknowledgement of those alarms
//   usp_Alarm 'S' @MasterID, @Minutes  the owner's escalation time (0: off)
//   usp_Alarm 'E' @MasterID, @Token, @Claim
//                                    queues one PushData row to @Token for every active alarm of
//                                    the owner unacknowledged for the owner's minutes that no
//                                    call escalated before; one row: Queued
//   usp_Audit @MasterID, @UserID, @LoginID, @PCName, @Action, @ControllerID, @Target,
//             @OldValue, @NewValue
//                                    appends one AuditLog row to the owner's hash chain
//                                    (data/AuditTrail.h); nothing for a controller that is not
//                                    the owner's
// Argument names and options compare without regard to letter case. Throws DatabaseError.
class EmbeddedProcedures {
public:
    static std::unique_ptr<ResultSet> call(EmbeddedBackend &backend, const ProcedureCall &call,
                                           const Parameters &params, bool lazy);
};

} // namespace data
