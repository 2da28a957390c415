#pragma once

#include "data/AuditTrail.h"
#include "data/Query.h"

#include <QObject>

namespace app {
class Shell;
}

namespace detail {

class ControllerCheck;
class DetailScreen;
struct DetailState;

// The commands of the detail screen: power on or off and manual defrost (usp_Controller 'P'),
// and the controller's own alarm notification. Each is asked first; on the answer the controller
// is checked to be the owner's still, and the command names the owner.
class DetailCommands : public QObject {
    Q_OBJECT
public:
    DetailCommands(app::Shell &shell, DetailScreen &screen, DetailState &state,
                   ControllerCheck &check);

    void ImageDetailPowerClick();
    void TextDefrostClick();
    void ImageDetailAlarmClick();

    // The defrost button's rest colours: red text on white.
    void showDefrostAtRest();

private:
    void showDefrostHighlighted();
    // Checks that the controller is still the owner's as shown, then sends one 'P' command
    // with its audit row; false when it was refused or failed (the operator has been told).
    bool sendPowerCommand(const QStringList &lines, bool powerState, bool defrost,
                          const data::audit::Change &change);
    // The audit row of a switch of the open controller: `action` from "ON"/"OFF" to the other.
    data::audit::Change switchChange(const char *action, bool from, bool to) const;

    app::Shell &m_shell;
    DetailScreen &m_screen;
    DetailState &m_state;
    ControllerCheck &m_check;
    data::Query m_query;
};

} // namespace detail
