/*
 * Implements the run subcommand: it parses and validates the options, opens the embedded database
 * and drives a DataServer with a QTimer until the tick limit or a stop signal. Exit code 2 means
 * bad arguments or no database path, 1 a database error that ends the run, and 0 a normal stop.
 */
#include "Commands.h"
#include "DataServer.h"
#include "DatabasePath.h"
#include "StopSignals.h"

#include "data/DatabaseError.h"
#include "data/EmbeddedDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

namespace sim {

int runCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Acts as the data server of an embedded database: every tick the registered controllers "
        "report (TempState, TempCheck at the interval), alarms open and close, and the commands "
        "queued by the console are applied. Stops on SIGTERM or SIGINT. Without --db the "
        "console's default database is used."));
    parser.addHelpOption();
    parser.addOptions({
        databaseOption(),
        {QStringLiteral("tick-ms"), QStringLiteral("Time between two ticks."), QStringLiteral("MS"),
         QStringLiteral("3000")},
        {QStringLiteral("ticks"),
         QStringLiteral("Stop after N ticks (default: run until stopped)."), QStringLiteral("N")},
        {QStringLiteral("once"), QStringLiteral("One tick, then stop (--ticks 1).")},
        {QStringLiteral("interval"), QStringLiteral("Minutes between history samples."),
         QStringLiteral("MIN"), QStringLiteral("5")},
        {QStringLiteral("no-faults"), QStringLiteral("No random faults.")},
        {QStringLiteral("fault"),
         QStringLiteral("Force a fault: KIND:SERIAL:FROM:COUNT, KIND one of sensor, high, low, "
                        "silent, off; from tick FROM (counted from 1) for COUNT ticks. "
                        "Repeatable."),
         QStringLiteral("SPEC")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the random faults and rooms."),
         QStringLiteral("N"), QStringLiteral("1")},
    });
    parser.process(arguments);

    QTextStream err(stderr);
    QTextStream out(stdout);
    DataServerOptions options;
    bool tickOk = false, intervalOk = false, ticksOk = true;
    const int tickMs = parser.value(QStringLiteral("tick-ms")).toInt(&tickOk);
    options.intervalMinutes = parser.value(QStringLiteral("interval")).toDouble(&intervalOk);
    // 0 means no limit; --once gives 1, and an explicit --ticks wins over --once.
    qint64 maxTicks = parser.isSet(QStringLiteral("once")) ? 1 : 0;
    if (parser.isSet(QStringLiteral("ticks")))
        maxTicks = parser.value(QStringLiteral("ticks")).toLongLong(&ticksOk);
    options.randomFaults = !parser.isSet(QStringLiteral("no-faults"));
    // Read without a check: text that isn't a number gives seed 0.
    options.seed = parser.value(QStringLiteral("seed")).toUInt();
    // All checks come before the database is opened, so bad arguments never touch it.
    if (!tickOk || tickMs < 1 || !intervalOk || options.intervalMinutes <= 0.0 || !ticksOk ||
        maxTicks < 0) {
        err << "tarvine-sim run: --tick-ms and --ticks need whole numbers > 0, --interval a "
               "number of minutes > 0"
            << Qt::endl;
        return 2;
    }
    const QStringList faults = parser.values(QStringLiteral("fault"));
    // Each repeated --fault is parsed in order; the first one that doesn't parse ends the command
    // with code 2.
    for (const QString &text : faults) {
        const auto fault = ForcedFault::parse(text);
        if (!fault) {
            err << "tarvine-sim run: --fault wants KIND:SERIAL:FROM:COUNT, got " << text
                << Qt::endl;
            return 2;
        }
        options.forced.append(*fault);
    }
    const QString path = databasePathOf(parser, "run", err);
    // An empty path ends the command with code 2, with no message printed here.
    if (path.isEmpty())
        return 2;

    try {
        // database must outlive server, which works on its handle; both live until exec returns.
        const auto database = data::EmbeddedDatabase::open(path);
        DataServer server(database->handle(), options, out);
        out << "data server on " << path << ", a tick every " << tickMs << " ms" << Qt::endl;

        int exitCode = 0;
        StopSignals stop;
        QTimer timer;
        // Captures locals by reference, which holds because the lambda is only called while exec
        // runs inside this scope.
        auto tick = [&] {
            try {
                server.tick(QDateTime::currentDateTime());
            } catch (const data::DatabaseError &e) {
                // A busy or locked database is tried again at the next tick.
                err << "tarvine-sim run: tick " << server.ticks() << ": " << e.message()
                    << Qt::endl;
            }
            // Checked after every tick, including one that threw; the loop quits once ticks()
            // reaches maxTicks, and never when maxTicks is 0.
            if (maxTicks > 0 && server.ticks() >= maxTicks)
                QCoreApplication::quit();
        };
        QObject::connect(&timer, &QTimer::timeout, tick);
        // SIGTERM and SIGINT end exec the same way the tick limit does, so the summary line is
        // still printed.
        QObject::connect(&stop, &StopSignals::stopRequested, qApp, &QCoreApplication::quit);
        // The first tick runs as soon as the loop starts instead of one tickMs later.
        QTimer::singleShot(0, tick);
        timer.start(tickMs);
        QCoreApplication::exec();
        out << "stopped after " << server.ticks() << " ticks" << Qt::endl;
        return exitCode;
    } catch (const data::DatabaseError &e) {
        err << "tarvine-sim run: " << e.message() << Qt::endl;
        return 1;
    }
}

} // namespace sim
