#pragma once

#include "data/Query.h"

#include <QObject>
#include <functional>

namespace app {
class Shell;
}

namespace detail {

class ControllerCheck;
class DetailScreen;
struct DetailState;

// What the operator typed on the sign-in screen: the user ID and the password the standby and
// removal confirmations are checked against.
struct SignInCredentials {
    QString userId;
    QString password;
};

// Standby on and off and the removal of the controller from the owner, both confirmed with the
// signed-in user's password on the password panel, each one batch with its push row for the
// administrator's phone.
class StandbyRemoval : public QObject {
    Q_OBJECT
public:
    enum class Operation { Removal, StandbyOn, StandbyOff };

    StandbyRemoval(app::Shell &shell, DetailScreen &screen, DetailState &state,
                   ControllerCheck &check);

    void setCredentials(std::function<SignInCredentials()> credentials);

    void ImageXClick();
    void ButtonDeviceDeleteClick();
    void ButtonPWClick();

    // The panel closed, its editor emptied (every load does this).
    void hidePanel();
    Operation pending() const { return m_pending; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The controller left the owner's dashboard or changed its standby: the dashboard counts
    // the controllers again and is shown.
    void controllersChanged();

private:
    void showPanel(Operation operation, double pageShare, int extra);
    void setOperation(Operation operation);

    app::Shell &m_shell;
    DetailScreen &m_screen;
    DetailState &m_state;
    ControllerCheck &m_check;
    std::function<SignInCredentials()> m_credentials;
    Operation m_pending = Operation::Removal;
    data::Query m_query;
};

} // namespace detail
