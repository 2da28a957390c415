#pragma once

#include "data/Query.h"

#include <functional>

namespace app {
class Shell;
}

namespace detail {

struct DetailState;

// Before a command leaves the detail screen: is the open controller still the owner's, and is
// its standby as the screen shows it? Another console may have removed it or changed its standby
// while this screen stayed open; the command is then refused with a message instead of queued
// for a controller the operator no longer sees as it is.
class ControllerCheck {
public:
    ControllerCheck(app::Shell &shell, const DetailState &state,
                    std::function<void()> controllerRemoved);

    // True when the command may go on; otherwise the operator has been told why.
    bool stillAsShown();

private:
    app::Shell &m_shell;
    const DetailState &m_state;
    std::function<void()> m_controllerRemoved;
    data::Query m_query;
};

} // namespace detail
