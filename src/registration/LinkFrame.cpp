/*
 * Builds the frames written to a controller and maps received bytes back. Each builder assembles
 * STX, LEN, command, data, ETX and BCC as 16-bit text, and wire() squeezes that text into 7-bit
 * bytes with CR LF at the end. The Wi-Fi and data-server frames also carry the log lines that the
 * sending step writes.
 */
#include "registration/LinkFrame.h"

namespace registration {

namespace {

constexpr char16_t Quote = 0x22;
constexpr char16_t Comma = 0x2C;
constexpr char Unsendable = '?';

QChar lengthOf(qsizetype dataCharacters)
{
    // One more than the data characters, wrapped at 256: 10 data characters give 11, and 255 give
    // 0.
    return QChar(char16_t((dataCharacters + 1) % 256));
}

QString quoted(const QString &text)
{
    return QChar(Quote) + text + QChar(Quote);
}

// The low eight bits of every character: the Wi-Fi name and password go one byte each.
QString lowBytes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += QChar(char16_t(c.unicode() & 0xFF));
    return out;
}

QString hexCharacters(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += hexByte(c.unicode()) + QLatin1Char(' ');
    return out;
}

} // namespace

// When BCCNum is not 1, starting at index 1 skips the first character. The exclusive-or of 16-bit
// codes can exceed 0x7F.
QChar BccCalculator(const QString &HexString, int BCCNum)
{
    char16_t bcc = 0;
    for (qsizetype i = BCCNum == 1 ? 0 : 1; i < HexString.size(); ++i)
        bcc ^= HexString.at(i).unicode();
    return QChar(bcc);
}

QString hexByte(char16_t code)
{
    return QStringLiteral("%1").arg(uint(code), 2, 16, QLatin1Char('0')).toUpper();
}

QByteArray LinkFrame::wire() const
{
    QByteArray out;
    out.reserve(text.size() + 2);
    for (const QChar c : text)
        out += c.unicode() > 0x7F ? Unsendable : char(c.unicode());
    out += "\r\n";
    return out;
}

LinkFrame serialRequestFrame()
{
    // The leading 01 sits in the LEN place, and the BCC covers all four characters after STX.
    const QString request = QString(QChar(char16_t(0x01))) + QChar(link::CmdSerial) +
                            QChar(link::Etx) + QChar(link::CmdSerial);
    return {QChar(link::Stx) + request + BccCalculator(request, 1), {}};
}

LinkFrame wifiCredentialsFrame(const QString &name, const QString &password)
{
    // The quotation marks are added before the low bytes are taken, so LEN counts them: a name
    // "ab" and a password "cd" give data of 9 characters and a LEN of 10.
    const QString quotedName = lowBytes(quoted(name));
    const QString quotedPassword = lowBytes(quoted(password));
    const QString data = quotedName + QChar(Comma) + quotedPassword;
    const QString body = lengthOf(data.size()) + QChar(link::CmdWifi) + data + QChar(link::Etx);
    const QChar bcc = BccCalculator(body, 1);
    LinkFrame frame{QChar(link::Stx) + body + bcc, {}};
    // The first log line spells the frame in hexadecimal, with STX and the Wi-Fi command written
    // as fixed text, and the second shows the built text.
    frame.log << QStringLiteral("02 ") + hexByte(body.at(0).unicode()) + QStringLiteral(" 0B ") +
                     hexCharacters(quotedName) + QStringLiteral("2C ") +
                     hexCharacters(quotedPassword) + QStringLiteral("03 ") + hexByte(bcc.unicode())
              << QStringLiteral("Send : ") + frame.text;
    return frame;
}

LinkFrame dataServerFrame(const QString &host, int port)
{
    const QString data = quoted(host) + QChar(Comma) + QString::number(port);
    const QChar bcc = BccCalculator(data + QChar(link::Etx), 1);
    const QString body =
        lengthOf(data.size()) + QChar(link::CmdDataServer) + data + QChar(link::Etx) + bcc;
    LinkFrame frame{QChar(link::Stx) + body, {}};
    frame.log << QStringLiteral("Send : ") + body;
    return frame;
}

QString linkTestPayload()
{
    static const char16_t stored[] = {0x04, 0x20, 0x01, 0x00, 0xC8, 0x03};
    return QString(reinterpret_cast<const QChar *>(stored), std::size(stored));
}

LinkFrame linkTestFrame()
{
    const QString payload = linkTestPayload();
    return {QChar(link::Stx) + payload + BccCalculator(payload, 1), {}};
}

QChar fromWire(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    // Casting to unsigned char first keeps bytes above 0x7F from reading as negative codes.
    return code > 0x7F ? QChar(QLatin1Char(Unsendable)) : QChar(char16_t(code));
}

} // namespace registration
