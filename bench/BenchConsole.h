#pragma once

#include "app/Services.h"

#include <QString>
#include <QStringList>

class QObject;

// What the benchmarks share: the console's services on an embedded database file with a player
// that plays nothing and the real dialogs, clock and connectivity, process CPU time, and the
// command-line numbers.
namespace bench {

app::Services services(const QString &documentsFolder, const QString &databasePath);

// CPU time of the whole process in milliseconds.
double cpuMs();

// Called right before a measured run, the console's and its baseline's alike: clears what earlier
// work left in the vector registers, which slows the loops of whichever run meets it
// (app/VectorRegisters.h) and is not the measured code's cost.
void startClean();

// Stops every timer in the window's tree: a benchmark fires the handlers it measures itself.
void stopTimers(QObject &window);

// The number after `name` on the command line, or `fallback`.
int argument(const QStringList &args, const QString &name, int fallback);

} // namespace bench
