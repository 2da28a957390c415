#pragma once

#include <QString>
#include <QtGlobal>

namespace app {

// The sign-in state every screen reads. Never cleared: a later sign-in overwrites it.
struct SignInState {
    qint32 LoginMasterID = 0;
    QString LoginID;         // the account signed in, as stored (records name who issued them)
    qint32 LoginUserID = 0; // the signed-in account itself (an acknowledgement names it)
    bool IsStaffUser = true; // true until an administrator signs in
    QString AdminPushToken;
    qint32 PageCount = 0;
    qint32 PageNo = 0;
    qint32 AlarmNotifyOn = 1; // any value but 0 counts as on
};

// Window fields with a role beyond one handler.
struct WindowFields {
    bool Reflog = false; // start-up sequence finished
};

} // namespace app
