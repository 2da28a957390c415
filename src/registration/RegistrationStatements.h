#pragma once

#include <QString>

namespace registration {

// The registration statement (run on UniQueryPlus with MasterID integer, Serial text).
QString registrationStatement();

} // namespace registration
