#pragma once

#include "DeviceFrame.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTextStream>

class QTcpServer;
class QTcpSocket;

namespace sim {

// How the simulated controller misbehaves, for the registration's failure paths.
enum class DeviceFault {
    None,
    Silent,  // never answers
    Garbage, // answers with bytes that mean nothing (no "OKE", no serial)
    Blank,   // answers with blanks and control characters only
    Drop,    // drops the connection instead of answering
    Split,   // answers correctly, one byte at a time
    Noise,   // pours noiseBytes of junk (never "OKE") instead of answering
};

struct DeviceOptions {
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 0;
    QByteArray serial;
    DeviceFault fault = DeviceFault::None;
    QSet<FrameKind> faultOn; // frame kinds the fault applies to; empty = every kind
    int replyDelayMs = 0;
    int strayOkeMs = -1;            // >= 0: an "OKE" nobody asked for, this long after the serial
    qsizetype noiseBytes = 1 << 20; // what the noise fault pours
    int quietMs = 1000;             // an unfinished frame is given up after this much silence
};

std::optional<DeviceFault> parseDeviceFault(const QString &name);
std::optional<FrameKind> parseFaultTarget(const QString &name);

// An unregistered controller on its registration port: answers the serial-number request with
// its serial and a good Wi-Fi or data-server frame with "OKE"; rejects any frame whose layout or
// block check is wrong without answering; logs every frame it receives and every reply in hex.
class DeviceSimulator : public QObject {
    Q_OBJECT
public:
    DeviceSimulator(DeviceOptions options, QTextStream &log, QObject *parent = nullptr);

    // Refuses any address that is not a loopback address.
    bool listen(QString *error);
    quint16 port() const;

private:
    struct Session;

    void accept();
    void received(Session *session);
    void handle(Session *session, const ReceivedFrame &frame);
    void reply(Session *session, FrameKind kind, const QByteArray &answer);
    void send(Session *session, const QByteArray &bytes);
    void sendSplit(Session *session, const QByteArray &bytes);
    void sendNoise(Session *session);
    void logLine(const QString &line);

    DeviceOptions m_options;
    QTextStream &m_log;
    QTcpServer *m_server;
    int m_connections = 0;
};

} // namespace sim
