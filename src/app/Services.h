#pragma once

#include "app/AlarmPlayer.h"
#include "app/Clock.h"
#include "app/Configuration.h"
#include "app/Dialogs.h"
#include "app/InternetStatus.h"
#include "app/WifiInfo.h"
#include "data/Connection.h"

#include <memory>

namespace app {

// What the console talks to outside itself. The real set comes from the environment; tests put
// their doubles in and point the endpoints at loopback.
struct Services {
    Configuration config;
    data::DatabaseEndpoint database;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<InternetStatus> internet;
    std::unique_ptr<AlarmPlayer> player;
    std::unique_ptr<WifiInfo> wifi;

    static Services real();
};

} // namespace app
