/*
 * Hands the first argument to the matching sim command with the remaining arguments, or prints
 * usage.
 */
#include "Commands.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvine-sim"));

    const QStringList arguments = QCoreApplication::arguments();
    const QString command = arguments.value(1);
    QStringList rest = arguments.mid(2);
    // Each command gets an argv-style list whose first entry names program and command, e.g.
    // "tarvine-sim run".
    rest.prepend(QStringLiteral("tarvine-sim ") + command);

    if (command == QLatin1String("device"))
        return sim::deviceCommand(rest);
    if (command == QLatin1String("seed"))
        return sim::seedCommand(rest);
    if (command == QLatin1String("run"))
        return sim::runCommand(rest);

    // Usage goes to stdout when no command or an option was given, and to stderr for an unknown
    // command.
    QTextStream(command.isEmpty() || command.startsWith(u'-') ? stdout : stderr)
        << "usage: tarvine-sim COMMAND [options]   (COMMAND --help for its options)\n"
           "  seed    fill an embedded database with a demo owner, controllers, history, alarms\n"
           "  run     act as the data server: controllers report into the embedded database\n"
           "  device  act as an unregistered controller on the registration link\n";
    // Only --help and -h exit 0; an empty command, any other option or an unknown command exits 2.
    return command == QLatin1String("--help") || command == QLatin1String("-h") ? 0 : 2;
}
