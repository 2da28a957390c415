#pragma once

#include <QString>
#include <functional>

namespace app {
class WaitDialog;
}

namespace history {

// Runs `work` on a worker thread while the wait overlay shows `message`. The UI thread stays in
// an event loop meanwhile (user input held back), so the window repaints during a long export;
// what the work throws is thrown again here, on the UI thread. The work must not touch widgets
// or the console's connection: it gets what it needs copied or shared read-only.
void runBehindOverlay(app::WaitDialog &wait, const QString &message,
                      const std::function<void()> &work);

// A proposed file name the file system takes as one name in the chosen folder: characters that
// separate folders or that the file systems refuse ('/', '\\', ':', '*', '?', '"', '<', '>', '|',
// control characters) become '_'.
QString safeFileName(const QString &name);

} // namespace history
