/*
 * Returns the procedure call that registers a serial; callers bind MasterID and Serial.
 */
#include "registration/RegistrationStatements.h"

namespace registration {

QString registrationStatement()
{
    return QStringLiteral(
        "Exec usp_Controller @Option = 'F', @MasterID = :MasterID, @Serial= :Serial");
}

} // namespace registration
