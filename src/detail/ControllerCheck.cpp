/*
 * Checks, before a command goes out, that the shown controller is still this owner's and has the
 * standby the screen shows, by reading its ownership row on the console's main connection. A
 * missing or foreign row also calls the removal callback; a standby mismatch or a database error
 * only tells the operator.
 */
#include "detail/ControllerCheck.h"

#include "app/Shell.h"
#include "detail/DetailState.h"
#include "detail/DetailStatements.h"

namespace detail {

ControllerCheck::ControllerCheck(app::Shell &shell, const DetailState &state,
                                 std::function<void()> controllerRemoved)
    : m_shell(shell), m_state(state), m_controllerRemoved(std::move(controllerRemoved)),
      m_query(shell.UniConnection1(), QStringLiteral("UniQueryDetailCheck"))
{
}

bool ControllerCheck::stillAsShown()
{
    try {
        openLines(m_query, statements::ownership(m_state.DetailControllerID));
        // No row counts as not owned, so a controller deleted elsewhere takes the removal path.
        const bool owned = !m_query.eof() && m_query.asInteger(QStringLiteral("MasterID")) ==
                                                 m_shell.signIn().LoginMasterID;
        if (!owned) {
            m_shell.ShowMessage(QStringLiteral("다른 곳에서 등록 삭제된 단말기입니다."));
            m_controllerRemoved();
            return false;
        }
        if (m_query.asBoolean(QStringLiteral("AlarmX")) != m_state.standby) {
            m_shell.ShowMessage(QStringLiteral("다른 곳에서 단말기 사용 대기 상태가 "
                                               "변경되었습니다.\r상세정보창을 다시 열어 주세요."));
            return false;
        }
        return true;
    } catch (const std::exception &error) {
        m_shell.showError(error);
        return false;
    }
}

} // namespace detail
