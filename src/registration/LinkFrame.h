#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace registration {

// The frames the console writes to a controller's registration port:
//   STX 02 | LEN | CMD | DATA | ETX 03 | BCC | CR LF
// LEN is 1 + the number of DATA characters, modulo 256; the serial-number request carries one
// more 1A between ETX and BCC. Frames are built as text of 16-bit characters; the BCC is one raw
// character (the exclusive-or), computed before the text is squeezed into the 7-bit link.
namespace link {
inline constexpr char16_t Stx = 0x02;
inline constexpr char16_t Etx = 0x03;
inline constexpr char16_t CmdSerial = 0x1A;
inline constexpr char16_t CmdWifi = 0x0B;
inline constexpr char16_t CmdDataServer = 0x0C;
inline constexpr int DataServerPort = 15337; // the data server's port given to every controller
} // namespace link

// Exclusive-or of the 16-bit codes of `HexString`: of every character when `BCCNum` is 1, of
// every character but the first otherwise. `HexString` is never empty.
QChar BccCalculator(const QString &HexString, int BCCNum);

// Two upper-case hexadecimal digits (more when the code needs them).
QString hexByte(char16_t code);

struct LinkFrame {
    QString text;    // STX .. BCC as built, before the 7-bit squeeze
    QStringList log; // lines the sending step writes to the log memo after the frame

    // What goes over the link: the text and CR LF, every character above 0x7F sent as "?".
    QByteArray wire() const;
};

// 02 01 1A 03 1A 02 + CR LF.
LinkFrame serialRequestFrame();
// DATA "name","password", one character per byte (the low eight bits of each code), taken as
// they stand (no trimming); BCC over LEN .. ETX.
LinkFrame wifiCredentialsFrame(const QString &name, const QString &password);
// DATA "host",15337; BCC over DATA and ETX only, so LEN and CMD do not change it.
LinkFrame dataServerFrame(const QString &host, int port = link::DataServerPort);

// The hidden link test: the stored text 04 20 01 00 C8 03 after STX, its BCC over all six.
QString linkTestPayload();
LinkFrame linkTestFrame();

// A received byte as the 7-bit link delivers it: anything above 0x7F reads as "?".
QChar fromWire(char byte);

} // namespace registration
