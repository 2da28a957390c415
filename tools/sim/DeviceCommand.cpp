/*
 * Runs the `device` subcommand. It parses the options into DeviceOptions, rejects bad values,
 * starts a DeviceSimulator listening, and runs the Qt event loop until StopSignals asks it to
 * quit. Exit status 2 means bad usage, 1 means listening failed, and 0 means stopped on request.
 */
#include "Commands.h"
#include "DeviceSimulator.h"
#include "StopSignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace sim {

namespace {

// Status 2 marks a usage error, as opposed to 1 for a failure to listen.
int usageError(const QString &message)
{
    QTextStream(stderr) << "tarvine-sim device: " << message << Qt::endl;
    return 2;
}

} // namespace

int deviceCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "An unregistered controller on its registration link. Answers the serial-number request "
        "with SERIAL and CR LF, a good Wi-Fi or data-server frame with \"OKE\" and CR LF, and "
        "nothing to a frame with a bad layout or block check. Every frame is logged in hex."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("listen"),
         QStringLiteral("Loopback address and port (port 0: any free "
                        "port, printed at start)."),
         QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:1480")},
        {QStringLiteral("serial"), QStringLiteral("Serial number of the controller."),
         QStringLiteral("SERIAL"), QStringLiteral("TRV000000001")},
        {QStringLiteral("fault"),
         QStringLiteral("Misbehave: none, silent (no answer), garbage, blank (blanks and control "
                        "characters only), drop (close the connection instead of answering), "
                        "split (answer one byte at a time), noise (pour --noise-bytes of junk "
                        "that never reads as OKE)."),
         QStringLiteral("MODE"), QStringLiteral("none")},
        {QStringLiteral("fault-on"),
         QStringLiteral("Frames the fault applies to, comma-separated: serial, wifi, server "
                        "(default: all)."),
         QStringLiteral("LIST")},
        {QStringLiteral("reply-delay"), QStringLiteral("Wait this long before answering."),
         QStringLiteral("MS"), QStringLiteral("0")},
        {QStringLiteral("stray-oke"),
         QStringLiteral("Send an OKE nobody asked for, this long after the serial reply."),
         QStringLiteral("MS")},
        {QStringLiteral("noise-bytes"), QStringLiteral("How much the noise fault pours."),
         QStringLiteral("BYTES"), QStringLiteral("1048576")},
    });
    // QCommandLineParser::process handles --help and unknown options itself and exits there.
    parser.process(arguments);

    DeviceOptions options;
    const QString listen = parser.value(QStringLiteral("listen"));
    // The last colon separates the port, so "::1:1480" parses as host ::1. A missing colon, or one
    // at position 0, leaves portOk false and is rejected.
    const qsizetype colon = listen.lastIndexOf(u':');
    bool portOk = false;
    const uint port = colon > 0 ? listen.mid(colon + 1).toUInt(&portOk) : 0;
    // The host must be a literal address, because setAddress only parses it and does no name
    // lookup. Port 0 passes here and means any free port.
    if (!portOk || port > 65535 || !options.address.setAddress(listen.left(colon)))
        return usageError(QStringLiteral("--listen wants HOST:PORT, got ") + listen);
    options.port = quint16(port);

    // The serial is sent as its Latin-1 bytes.
    options.serial = parser.value(QStringLiteral("serial")).toLatin1();
    const auto fault = parseDeviceFault(parser.value(QStringLiteral("fault")));
    if (!fault)
        return usageError(QStringLiteral("unknown --fault ") +
                          parser.value(QStringLiteral("fault")));
    options.fault = *fault;
    // Without --fault-on the list is empty and nothing is inserted into faultOn.
    const QStringList targets =
        parser.value(QStringLiteral("fault-on")).split(u',', Qt::SkipEmptyParts);
    for (const QString &name : targets) {
        const auto target = parseFaultTarget(name.trimmed());
        if (!target)
            return usageError(QStringLiteral("unknown --fault-on ") + name);
        options.faultOn.insert(*target);
    }
    // toInt yields 0 for text that is not a number, so a malformed delay means no delay.
    options.replyDelayMs = parser.value(QStringLiteral("reply-delay")).toInt();
    // Left at its DeviceOptions default unless the option is given.
    if (parser.isSet(QStringLiteral("stray-oke")))
        options.strayOkeMs = parser.value(QStringLiteral("stray-oke")).toInt();
    // A malformed value likewise becomes 0 bytes.
    options.noiseBytes = parser.value(QStringLiteral("noise-bytes")).toLongLong();

    QTextStream log(stdout);
    DeviceSimulator device(options, log);
    QString error;
    if (!device.listen(&error)) {
        QTextStream(stderr) << "tarvine-sim device: " << error << Qt::endl;
        return 1;
    }
    // A stop request ends exec(), after which "stopped" is logged and 0 returned.
    StopSignals stop;
    QObject::connect(&stop, &StopSignals::stopRequested, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    log << "stopped" << Qt::endl;
    return 0;
}

} // namespace sim
