#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace sim {

// The frames of the registration link as a controller sees them:
//   STX 02 | LEN (1 + data bytes, modulo 256) | CMD | DATA | ETX 03 | [1A] | BCC | CR LF
// The serial-number request carries the extra 1A byte between ETX and BCC. What the BCC covers
// depends on the kind: everything from LEN up to the byte before the BCC, except for the
// data-server frame, whose BCC covers its DATA and ETX only.
namespace frame {
inline constexpr char Stx = 0x02;
inline constexpr char Etx = 0x03;
inline constexpr quint8 CmdSerial = 0x1A;
inline constexpr quint8 CmdWifi = 0x0B;
inline constexpr quint8 CmdDataServer = 0x0C;
inline constexpr quint8 CmdLinkTest = 0x20;
} // namespace frame

enum class FrameKind { SerialRequest, WifiCredentials, DataServer, LinkTest, Unknown };

QString frameKindName(FrameKind kind);

// Exclusive-or of every byte.
quint8 blockCheck(QByteArrayView bytes);

// Bytes as upper-case hexadecimal pairs separated by blanks ("02 01 1A").
QString hexBytes(QByteArrayView bytes);
// The same for a log line: at most `limit` bytes shown, then "... (N bytes)".
QString hexPreview(QByteArrayView bytes, qsizetype limit = 64);

// Frames as the console writes them (for peers and tests that play the console's side).
QByteArray serialRequestFrame();
QByteArray wifiCredentialsFrame(const QByteArray &name, const QByteArray &password);
QByteArray dataServerFrame(const QByteArray &host, int port);

// One frame taken from the stream, checked. `problem` is empty for a good frame.
struct ReceivedFrame {
    QByteArray raw;
    FrameKind kind = FrameKind::Unknown;
    QByteArray data;
    QString problem;

    bool good() const { return problem.isEmpty(); }
};

// Cuts the byte stream of one connection into frames. Bytes before an STX come out as one
// rejected chunk; a frame is complete once the length its LEN announces has arrived, so CR LF
// or STX bytes inside DATA or as BCC do not cut it. After a frame with a broken layout the
// reader starts again at the next STX.
//
// Memory is bounded whatever arrives: a frame is at most a few hundred bytes, and junk without an
// STX is handed out in pieces of at most MaxJunk bytes instead of being kept until an STX comes.
class FrameReader {
public:
    static constexpr qsizetype MaxJunk = 64 * 1024;

    void append(QByteArrayView bytes);
    std::optional<ReceivedFrame> next();
    bool pending() const { return !m_buffer.isEmpty(); }
    qsizetype buffered() const { return m_buffer.size(); }
    // What is left (an unfinished frame, or junk with no STX after it), given up after the
    // line went quiet.
    ReceivedFrame takeIncomplete();

private:
    QByteArray m_buffer;
};

} // namespace sim
