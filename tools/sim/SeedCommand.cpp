/*
 * Implements the seed subcommand: validates the options, opens the embedded database and either
 * checks for the demo owner or has DemoSeeder create it. Exit code 0 means done or owner found, 3
 * owner missing under --check, 2 bad arguments or no database path, and 1 a database error.
 */
#include "Commands.h"
#include "DatabasePath.h"
#include "DemoSeeder.h"

#include "data/DatabaseError.h"
#include "data/EmbeddedDatabase.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace sim {

int seedCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a demo owner in an embedded database: administrator OWNER (password OWNER), a "
        "staff account, a phone token, controllers over the catalogue's models with their "
        "history and alarms. Does nothing when the owner exists. Without --db the console's "
        "default database is used."));
    parser.addHelpOption();
    parser.addOptions({
        databaseOption(),
        {QStringLiteral("controllers"), QStringLiteral("Number of controllers."),
         QStringLiteral("N"), QStringLiteral("30")},
        {QStringLiteral("days"), QStringLiteral("Days of history."), QStringLiteral("D"),
         QStringLiteral("30")},
        {QStringLiteral("interval"), QStringLiteral("Minutes between history samples."),
         QStringLiteral("MIN"), QStringLiteral("5")},
        {QStringLiteral("owner"),
         QStringLiteral("Sign-in ID (and password) of the owner's "
                        "administrator."),
         QStringLiteral("ID"), QStringLiteral("demo")},
        {QStringLiteral("check"), QStringLiteral("Only tell whether the owner exists (exit code "
                                                 "0 yes, 3 no).")},
    });
    parser.process(arguments);

    QTextStream err(stderr);
    QTextStream out(stdout);
    SeedOptions options;
    // One flag per parsed number, all starting false, so a failed parse is caught by the check
    // below.
    bool ok[3] = {};
    options.controllers = parser.value(QStringLiteral("controllers")).toInt(&ok[0]);
    options.days = parser.value(QStringLiteral("days")).toInt(&ok[1]);
    options.intervalMinutes = parser.value(QStringLiteral("interval")).toDouble(&ok[2]);
    // Trimmed, so an owner of only spaces counts as empty and is refused.
    options.owner = parser.value(QStringLiteral("owner")).trimmed();
    // Zero controllers and zero days are accepted; the interval must be strictly positive. All of
    // this is checked before the database is opened.
    if (!ok[0] || !ok[1] || !ok[2] || options.controllers < 0 || options.days < 0 ||
        options.intervalMinutes <= 0.0 || options.owner.isEmpty()) {
        err << "tarvine-sim seed: --controllers, --days need whole numbers >= 0, --interval a "
               "number of minutes > 0, --owner an ID"
            << Qt::endl;
        return 2;
    }
    const QString path = databasePathOf(parser, "seed", err);
    // An empty path ends the command with code 2, with no message printed here.
    if (path.isEmpty())
        return 2;

    try {
        const auto database = data::EmbeddedDatabase::open(path);
        DemoSeeder seeder(database->handle(), out);
        // --check returns before seed is called, so the database is only read.
        if (parser.isSet(QStringLiteral("check")))
            return seeder.ownerExists(options.owner) ? 0 : 3;
        seeder.seed(options);
        out << "database " << path << Qt::endl;
        return 0;
    } catch (const data::DatabaseError &e) {
        err << "tarvine-sim seed: " << e.message() << Qt::endl;
        return 1;
    }
}

} // namespace sim
