#pragma once

#include <QStringList>

namespace sim {

// The subcommands of tarvine-sim. Each takes the program name followed by its own options and
// returns the process exit code (0 success, 1 failure, 2 bad usage).
int deviceCommand(const QStringList &arguments);
int seedCommand(const QStringList &arguments);
int runCommand(const QStringList &arguments);

} // namespace sim
