#pragma once

#include "app/ConsoleState.h"
#include "data/AuditTrail.h"

namespace app {

// The signed-in account and this computer, as the author of an audit row.
inline data::audit::Author auditAuthor(const SignInState &signIn)
{
    return {signIn.LoginMasterID, signIn.LoginUserID, signIn.LoginID, data::audit::thisPcName()};
}

} // namespace app
