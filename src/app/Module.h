#pragma once

#include <QString>

namespace app {

// A library of the console's own that holds what only one feature needs (the alarm sound's media
// player, the FTP download), loaded when that feature is first used rather than with the program,
// so the start-up does not wait for the libraries behind it.
//
// A module is looked for in the installed program's private library folder (bin/../lib/tarvine),
// beside the program, then in the build's module folder; TARVINE_MODULES names one folder to look
// in instead. Returns the module's exported function `function`, or null with the reason (the
// module's file and the loader's words) in `error`. A loaded module stays loaded.
QFunctionPointer moduleFunction(const QString &module, const char *function, QString *error);

// The same for a feature the operator started: a module that cannot be loaded throws a
// ConsoleError whose message asks to start the program again (as for its other missing files),
// the module's file and the loader's words being the technical text for the log memo.
QFunctionPointer requiredModuleFunction(const QString &module, const char *function);

} // namespace app
