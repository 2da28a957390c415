#pragma once

#include <QString>

namespace app {

// The console's own temporary folder (the bundled resources unpacked for the player and the
// exports): made on first use in the system's temporary folder, open to its owner only, held by
// a lock on its file ".owner" while the console runs, removed at a normal exit.
//
// A console killed by a signal cannot remove its folder, but the system drops its lock. The next
// start removes the folders of this user whose lock nobody holds (removeAbandoned). A folder with
// no lock file (made by a console that does not lock, or being made right now) is left alone.
class PrivateTempFolder {
public:
    // This process's folder; empty when it cannot be made.
    static QString path();

    // Removes the abandoned folders in `tempRoot` (the system's temporary folder by default);
    // returns how many.
    static int removeAbandoned(const QString &tempRoot = {});

    static constexpr const char *Prefix = "tarvine-bundled-";
    static constexpr const char *LockName = ".owner";
};

} // namespace app
