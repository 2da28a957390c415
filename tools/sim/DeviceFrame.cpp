/*
 * Builds and parses registration-link frames. The builders compose a body of LEN, CMD, DATA and
 * ETX, then wrap it with STX, the block check and CR LF. FrameReader buffers the bytes of one
 * connection, and each next() call yields one frame, one junk chunk, or nothing until enough bytes
 * have arrived. Layout is checked first, then the block check, then the shape of the data.
 * takeIncomplete drains what is left once the caller treats the line as quiet.
 */
#include "DeviceFrame.h"

#include <QRegularExpression>

namespace sim {

namespace {

// DATA therefore starts at offset 3.
constexpr qsizetype HeaderSize = 3; // STX, LEN, CMD
const QByteArray LineEnd("\r\n");

// Unknown commands are still framed by their LEN; they just get no data check.
FrameKind kindOf(quint8 cmd)
{
    switch (cmd) {
    case frame::CmdSerial:
        return FrameKind::SerialRequest;
    case frame::CmdWifi:
        return FrameKind::WifiCredentials;
    case frame::CmdDataServer:
        return FrameKind::DataServer;
    case frame::CmdLinkTest:
        return FrameKind::LinkTest;
    default:
        return FrameKind::Unknown;
    }
}

// Frame from LEN to ETX (plus the serial request's extra byte), BCC over `checked`.
QByteArray wrap(const QByteArray &body, QByteArrayView checked)
{
    // Four extra bytes make room for STX, BCC, CR and LF.
    QByteArray out;
    out.reserve(body.size() + 4);
    out += frame::Stx;
    out += body;
    out += char(blockCheck(checked));
    out += LineEnd;
    return out;
}

// LEN counts CMD plus the data bytes, modulo 256, e.g. 20 data bytes give LEN 0x15.
QByteArray body(quint8 cmd, const QByteArray &data)
{
    QByteArray out;
    out += char((data.size() + 1) & 0xFF);
    out += char(cmd);
    out += data;
    out += frame::Etx;
    return out;
}

QString checkData(FrameKind kind, const QByteArray &data)
{
    // Name and password may hold any character, quotes and commas included, so only the
    // outer shape is checked: "name","password".
    static const QRegularExpression wifi(QStringLiteral("^\".*\",\".*\"$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // The host is quoted, non-empty and free of quotes, followed by 1 to 5 digits. The digits are
    // not range-checked: "h",99999 matches.
    static const QRegularExpression server(QStringLiteral("^\"[^\"]+\",[0-9]{1,5}$"));
    // Latin-1 maps each byte to one character, so the patterns see every byte.
    const QString text = QString::fromLatin1(data);
    switch (kind) {
    case FrameKind::SerialRequest:
        return data.isEmpty() ? QString() : QStringLiteral("serial request with data");
    case FrameKind::WifiCredentials:
        return wifi.match(text).hasMatch() ? QString()
                                           : QStringLiteral("data is not \"name\",\"password\"");
    case FrameKind::DataServer:
        return server.match(text).hasMatch() ? QString()
                                             : QStringLiteral("data is not \"host\",port");
    // Link tests and unknown frames have no data rules.
    case FrameKind::LinkTest:
    case FrameKind::Unknown:
        break;
    }
    return {};
}

} // namespace

QString frameKindName(FrameKind kind)
{
    switch (kind) {
    case FrameKind::SerialRequest:
        return QStringLiteral("serial request");
    case FrameKind::WifiCredentials:
        return QStringLiteral("wifi credentials");
    case FrameKind::DataServer:
        return QStringLiteral("data server");
    case FrameKind::LinkTest:
        return QStringLiteral("link test");
    case FrameKind::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

quint8 blockCheck(QByteArrayView bytes)
{
    // Empty input gives 0; the bytes 01 1A give 1B.
    quint8 bcc = 0;
    for (const char c : bytes)
        bcc ^= quint8(c);
    return bcc;
}

QString hexBytes(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

QString hexPreview(QByteArrayView bytes, qsizetype limit)
{
    if (bytes.size() <= limit)
        return hexBytes(bytes);
    // Example: 100 bytes with limit 64 shows 64 pairs, then " ... (100 bytes)".
    return hexBytes(bytes.first(limit)) + QStringLiteral(" ... (%1 bytes)").arg(bytes.size());
}

QByteArray serialRequestFrame()
{
    // Yields 02 01 1A 03 1A 02 0D 0A: the BCC covers 01 1A 03 1A, whose exclusive-or is 02.
    QByteArray b = body(frame::CmdSerial, {});
    b += char(frame::CmdSerial);
    return wrap(b, b);
}

QByteArray wifiCredentialsFrame(const QByteArray &name, const QByteArray &password)
{
    // Name and password are placed between the quotes as they are, without escaping.
    const QByteArray b = body(frame::CmdWifi, '"' + name + "\",\"" + password + '"');
    return wrap(b, b);
}

QByteArray dataServerFrame(const QByteArray &host, int port)
{
    const QByteArray data = '"' + host + "\"," + QByteArray::number(port);
    const QByteArray b = body(frame::CmdDataServer, data);
    // sliced(2) skips LEN and CMD.
    return wrap(b, QByteArrayView(b).sliced(2)); // DATA and ETX only
}

void FrameReader::append(QByteArrayView bytes)
{
    m_buffer.append(bytes);
}

std::optional<ReceivedFrame> FrameReader::next()
{
    if (m_buffer.isEmpty())
        return std::nullopt;

    if (m_buffer.at(0) != frame::Stx) {
        // Junk is reported in one piece once the next frame starts (or the line goes quiet).
        qsizetype end = m_buffer.indexOf(frame::Stx);
        if (end < 0) {
            // Junk is held until an STX arrives or MaxJunk bytes accumulate, whichever comes
            // first.
            if (m_buffer.size() < MaxJunk)
                return std::nullopt;
            end = m_buffer.size();
        }
        // A chunk never exceeds MaxJunk, even when the next STX lies further on.
        end = qMin(end, MaxJunk);
        ReceivedFrame junk{m_buffer.left(end), FrameKind::Unknown, {}, QStringLiteral("no STX")};
        m_buffer.remove(0, end);
        return junk;
    }
    if (m_buffer.size() < HeaderSize)
        return std::nullopt;

    const quint8 cmd = quint8(m_buffer.at(2));
    // LEN 5 means 4 data bytes. LEN 0 wraps to 255, so such a frame waits for 255 data bytes.
    const qsizetype dataSize = (quint8(m_buffer.at(1)) - 1) & 0xFF;
    const FrameKind kind = kindOf(cmd);
    const qsizetype etxAt = HeaderSize + dataSize;
    // For a serial request with LEN 01: etxAt 3, bccAt 5, total 8.
    const qsizetype bccAt = etxAt + (kind == FrameKind::SerialRequest ? 2 : 1);
    const qsizetype total = bccAt + 1 + LineEnd.size();
    // Waits for the full announced length, which is at most 263 bytes with LEN 0 on a serial
    // request.
    if (m_buffer.size() < total)
        return std::nullopt;

    ReceivedFrame f;
    f.kind = kind;
    f.raw = m_buffer.left(total);
    f.data = f.raw.mid(HeaderSize, dataSize);
    const QByteArrayView raw(f.raw);

    // Only the first layout failure is recorded: ETX, then the 1A, then CR LF.
    if (raw.at(etxAt) != frame::Etx)
        f.problem = QStringLiteral("no ETX where LEN puts it");
    else if (kind == FrameKind::SerialRequest && quint8(raw.at(etxAt + 1)) != frame::CmdSerial)
        f.problem = QStringLiteral("no 1A after ETX");
    else if (!raw.sliced(bccAt + 1).startsWith(LineEnd))
        f.problem = QStringLiteral("no CR LF after BCC");

    if (!f.problem.isEmpty()) {
        // The length cannot be trusted: resynchronise at the next STX.
        qsizetype cut = m_buffer.indexOf(frame::Stx, 1);
        if (cut < 0)
            cut = m_buffer.size();
        f.raw = m_buffer.left(cut);
        m_buffer.remove(0, cut);
        return f;
    }
    // A sound layout consumes exactly total bytes, whether or not the checks below pass.
    m_buffer.remove(0, total);

    // The data-server frame checks DATA and ETX. Every other kind checks from LEN to the byte
    // before the BCC, which includes the 1A of a serial request.
    const QByteArrayView checked = kind == FrameKind::DataServer
                                       ? raw.sliced(HeaderSize, dataSize + 1)
                                       : raw.sliced(1, bccAt - 1);
    const quint8 expected = blockCheck(checked);
    const quint8 got = quint8(raw.at(bccAt));
    // With a bad block check the data shape is not examined.
    if (expected != got)
        f.problem =
            QStringLiteral("bad block check %1, expected %2")
                .arg(hexBytes(raw.sliced(bccAt, 1)), hexBytes(QByteArray(1, char(expected))));
    else
        f.problem = checkData(kind, f.data);
    return f;
}

ReceivedFrame FrameReader::takeIncomplete()
{
    // Leftovers starting with STX are reported as an unfinished frame; anything else is junk
    // shorter than a full chunk.
    ReceivedFrame f{m_buffer,
                    FrameKind::Unknown,
                    {},
                    m_buffer.startsWith(frame::Stx) ? QStringLiteral("incomplete frame")
                                                    : QStringLiteral("no STX")};
    m_buffer.clear();
    return f;
}

} // namespace sim
