/*
 * Simulates a controller's registration port over TCP on a loopback address. accept wraps each new
 * socket in a Session. Bytes from readyRead go to the session's FrameReader, and each complete
 * frame goes to handle; the quiet timer hands over an unfinished frame after quietMs of silence.
 * handle logs the frame and picks the answer, reply decides whether the configured fault replaces
 * it and when it goes out, and send, sendSplit and sendNoise write it. Every delayed action uses
 * the session as its timer context, so it is dropped once the socket and its session are deleted.
 */
#include "DeviceSimulator.h"

#include <QDateTime>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace sim {

namespace {

const QByteArray LineEnd("\r\n");
// The acknowledgement answered to Wi-Fi and data-server frames, and also the reply sent unasked by
// the stray-OKE option.
const QByteArray Acknowledge("OKE");
// Printable junk without "OKE" in it, and a reply of blanks and control characters only.
const QByteArray GarbageReply("\x06\x15~#%&*\x7F\r\n");
const QByteArray BlankReply(" \x01\x02\x03 \t\r\n");
// Pause between the single bytes of the split fault; a 5-byte answer needs four gaps, 200 ms, to
// arrive in full.
constexpr int SplitGapMs = 50;

} // namespace

// Per-connection state, owned by its socket (a child object, so it goes when the socket goes).
struct DeviceSimulator::Session : QObject {
    // The session is a child of its socket, so the socket's deleteLater on disconnect also
    // destroys the session, its reader and its timer.
    Session(int id, QTcpSocket *s) : QObject(s), number(id), socket(s)
    {
        // Single-shot: the timer fires once per silence, and received restarts it after each batch
        // of bytes that leaves a frame unfinished.
        quiet.setSingleShot(true);
    }
    // Used by received and send to stop working on a socket that the drop fault or the peer has
    // closed.
    bool connected() const { return socket->state() == QAbstractSocket::ConnectedState; }

    // Connection number for the log, taken from ++m_connections, so the first connection is 1.
    int number;
    QTcpSocket *socket;
    FrameReader reader;
    QTimer quiet;
};

// Looks up the exact, case-sensitive name; any other text gives nullopt so the caller can report
// it.
std::optional<DeviceFault> parseDeviceFault(const QString &name)
{
    static const QHash<QString, DeviceFault> faults{
        {QStringLiteral("none"), DeviceFault::None},
        {QStringLiteral("silent"), DeviceFault::Silent},
        {QStringLiteral("garbage"), DeviceFault::Garbage},
        {QStringLiteral("blank"), DeviceFault::Blank},
        {QStringLiteral("drop"), DeviceFault::Drop},
        {QStringLiteral("split"), DeviceFault::Split},
        {QStringLiteral("noise"), DeviceFault::Noise},
    };
    const auto it = faults.find(name);
    return it == faults.end() ? std::nullopt : std::optional(*it);
}

// Maps the three target names to frame kinds; LinkTest and Unknown have no name here, so they
// can't be chosen as fault targets.
std::optional<FrameKind> parseFaultTarget(const QString &name)
{
    static const QHash<QString, FrameKind> targets{
        {QStringLiteral("serial"), FrameKind::SerialRequest},
        {QStringLiteral("wifi"), FrameKind::WifiCredentials},
        {QStringLiteral("server"), FrameKind::DataServer},
    };
    const auto it = targets.find(name);
    return it == targets.end() ? std::nullopt : std::optional(*it);
}

DeviceSimulator::DeviceSimulator(DeviceOptions options, QTextStream &log, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_log(log), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &DeviceSimulator::accept);
}

// error must point somewhere, since it is written on either failure. Port 0 lets the system pick a
// port, which the log line then shows through serverPort.
bool DeviceSimulator::listen(QString *error)
{
    // Checked before listening, so no socket is opened on a refused address.
    if (!m_options.address.isLoopback()) {
        *error = QStringLiteral("refusing to listen on %1: only a loopback address is allowed")
                     .arg(m_options.address.toString());
        return false;
    }
    if (!m_server->listen(m_options.address, m_options.port)) {
        *error = m_server->errorString();
        return false;
    }
    logLine(QStringLiteral("listening on %1:%2 serial %3")
                .arg(m_options.address.toString())
                .arg(m_server->serverPort())
                .arg(QString::fromLatin1(m_options.serial)));
    return true;
}

quint16 DeviceSimulator::port() const
{
    return m_server->serverPort();
}

void DeviceSimulator::accept()
{
    // Takes every pending connection, not just one, since one newConnection signal can stand for
    // several.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Reads in bounded pieces: a peer pouring junk must not fill the memory.
        socket->setReadBufferSize(FrameReader::MaxJunk);
        auto *session = new Session(++m_connections, socket);
        logLine(QStringLiteral("[%1] connected from %2:%3")
                    .arg(session->number)
                    .arg(socket->peerAddress().toString())
                    .arg(socket->peerPort()));
        // The session is the context object, so the connection is cut when the session is
        // destroyed and the lambda never sees a deleted session.
        connect(socket, &QTcpSocket::readyRead, session, [this, session] { received(session); });
        // After quietMs without new bytes, the half frame still in the reader is taken out and
        // handed to handle like any other frame.
        connect(&session->quiet, &QTimer::timeout, session, [this, session] {
            if (session->reader.pending())
                handle(session, session->reader.takeIncomplete());
        });
        connect(socket, &QTcpSocket::disconnected, session, [this, session] {
            logLine(QStringLiteral("[%1] disconnected").arg(session->number));
            // deleteLater rather than delete, because this runs inside a signal emitted by the
            // socket itself.
            session->socket->deleteLater();
        });
    }
}

// Drains the socket into the reader, then handles each complete frame in order.
void DeviceSimulator::received(Session *session)
{
    session->reader.append(session->socket->readAll());
    // Checked before each frame because handling one can drop the connection through the drop
    // fault; frames after that stay unhandled.
    while (session->connected()) {
        const auto frame = session->reader.next();
        if (!frame)
            break;
        handle(session, *frame);
    }
    // Restarting on every batch makes the timeout measure silence since the last bytes, not since
    // the frame began; with nothing pending the timer is stopped so an old timeout can't fire.
    if (session->reader.pending())
        session->quiet.start(m_options.quietMs);
    else
        session->quiet.stop();
}

void DeviceSimulator::handle(Session *session, const ReceivedFrame &frame)
{
    const QString what =
        frame.good() ? frameKindName(frame.kind) : QStringLiteral("rejected: ") + frame.problem;
    logLine(
        QStringLiteral("[%1] RX %2 | %3").arg(session->number).arg(hexPreview(frame.raw), what));
    // Rejected frames are logged but never answered.
    if (!frame.good())
        return;

    switch (frame.kind) {
    case FrameKind::SerialRequest:
        reply(session, frame.kind, m_options.serial + LineEnd);
        // The stray OKE is timed from receipt, independently of replyDelayMs: with strayOkeMs 0
        // and replyDelayMs 500 the OKE goes out before the serial.
        if (m_options.strayOkeMs >= 0)
            QTimer::singleShot(m_options.strayOkeMs, session, [this, session] {
                logLine(QStringLiteral("[%1] fault: an OKE nobody asked for").arg(session->number));
                send(session, Acknowledge + LineEnd);
            });
        break;
    case FrameKind::WifiCredentials:
    case FrameKind::DataServer:
        logLine(QStringLiteral("[%1] %2 accepted: %3")
                    .arg(session->number)
                    .arg(frameKindName(frame.kind), QString::fromLatin1(frame.data)));
        reply(session, frame.kind, Acknowledge + LineEnd);
        break;
    // Link tests and unknown frames get no reply, whatever the fault.
    case FrameKind::LinkTest:
    case FrameKind::Unknown:
        logLine(QStringLiteral("[%1] not answered").arg(session->number));
        break;
    }
}

void DeviceSimulator::reply(Session *session, FrameKind kind, const QByteArray &answer)
{
    // The fault applies when one is set and faultOn is empty or names this kind; e.g. fault silent
    // with faultOn holding only WifiCredentials still answers the serial request normally.
    const bool faulty = m_options.fault != DeviceFault::None &&
                        (m_options.faultOn.isEmpty() || m_options.faultOn.contains(kind));
    const DeviceFault fault = faulty ? m_options.fault : DeviceFault::None;
    // answer is captured by value, so a delayed act still has its bytes after the caller's buffer
    // is gone.
    auto act = [this, session, fault, answer] {
        switch (fault) {
        case DeviceFault::None:
            send(session, answer);
            break;
        case DeviceFault::Silent:
            logLine(QStringLiteral("[%1] fault: no answer").arg(session->number));
            break;
        case DeviceFault::Garbage:
            send(session, GarbageReply);
            break;
        case DeviceFault::Blank:
            send(session, BlankReply);
            break;
        case DeviceFault::Drop:
            logLine(QStringLiteral("[%1] fault: dropping the connection").arg(session->number));
            // Closes after pending writes; the disconnected handler then deletes the socket and
            // the session with it.
            session->socket->disconnectFromHost();
            break;
        case DeviceFault::Split:
            sendSplit(session, answer);
            break;
        case DeviceFault::Noise:
            sendNoise(session);
            break;
        }
    };
    // A delay of 0 or less answers at once, still inside handle.
    if (m_options.replyDelayMs > 0)
        QTimer::singleShot(m_options.replyDelayMs, session, act);
    else
        act();
}

// Bytes are silently dropped once the socket isn't connected, so replies delayed past a drop do
// nothing.
void DeviceSimulator::send(Session *session, const QByteArray &bytes)
{
    if (!session->connected())
        return;
    logLine(QStringLiteral("[%1] TX %2").arg(session->number).arg(hexPreview(bytes)));
    session->socket->write(bytes);
}

// Sends the first byte now and schedules the rest SplitGapMs later, recursing until the bytes run
// out or the connection goes.
void DeviceSimulator::sendSplit(Session *session, const QByteArray &bytes)
{
    if (bytes.isEmpty() || !session->connected())
        return;
    send(session, bytes.left(1));
    // Flushed so the byte leaves on its own instead of waiting to be merged with the next one.
    session->socket->flush();
    const QByteArray rest = bytes.mid(1);
    QTimer::singleShot(SplitGapMs, session, [this, session, rest] { sendSplit(session, rest); });
}

void DeviceSimulator::sendNoise(Session *session)
{
    // Every byte value and line ends, from a fixed pseudo-random sequence; an "O" is never sent,
    // so the noise can never read as "OKE".
    QByteArray noise(m_options.noiseBytes, Qt::Uninitialized);
    // Fixed starting state, so every connection gets the same noise sequence.
    quint32 state = 0x2545F491u;
    for (char &byte : noise) {
        // Each step multiplies and offsets the 32-bit state, wrapping on overflow, and keeps its
        // top 8 bits as the byte.
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
        if (byte == 'O')
            byte = '\n';
    }
    // Logged as a count only; send's hex log is bypassed for this write, which is 1,048,576 bytes
    // with the default noiseBytes.
    logLine(QStringLiteral("[%1] fault: %2 bytes of noise").arg(session->number).arg(noise.size()));
    if (session->connected())
        session->socket->write(noise);
}

// Prefixes the wall-clock time to the millisecond; Qt::endl flushes, so lines appear while the
// simulator runs.
void DeviceSimulator::logLine(const QString &line)
{
    m_log << QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz")) << ' ' << line
          << Qt::endl;
}

} // namespace sim
