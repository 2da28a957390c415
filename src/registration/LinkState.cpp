/*
 * Follows the controller's replies one byte at a time. In serial-reply mode the characters collect
 * for the serial number; otherwise they are scanned for "OKE", which answers the frame whose step
 * beginCredentials or beginDataServer set. serialFrom trims the serial reply, and readLogLine
 * renders received bytes for the log.
 */
#include "registration/LinkState.h"

#include "registration/LinkFrame.h"

namespace registration {

namespace {

const QString Acknowledge = QStringLiteral("OKE");
constexpr qsizetype SerialLength = 12;

bool isFiller(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QString serialFrom(const QString &reply)
{
    qsizetype begin = 0;
    qsizetype end = reply.size();
    while (begin < end && isFiller(reply.at(begin)))
        ++begin;
    while (end > begin && isFiller(reply.at(end - 1)))
        --end;
    // Filler is any code up to space at either end, and the rest is cut to 12 characters, so "
    // AB\r\n" gives "AB" and an all-filler reply gives an empty text.
    return reply.mid(begin, qMin(end - begin, SerialLength));
}

LinkState::Pass LinkState::read(char byte)
{
    Pass pass{fromWire(byte)};
    m_replyBuffer += pass.character;
    if (m_serialReplyMode) {
        if (m_serialReplyBuffer.size() < SerialReplyLimit)
            m_serialReplyBuffer += pass.character;
        m_replyBuffer.clear();
        return pass;
    }
    if (m_replyBuffer.contains(Acknowledge)) {
        m_replyBuffer.clear();
        if (m_registrationStep == 1)
            pass.acknowledged = Acknowledged::Credentials;
        else if (m_registrationStep == 2)
            pass.acknowledged = Acknowledged::DataServer;
        m_registrationStep = 0; // the frame has its answer: nothing waits for another
        return pass;
    }
    // No "OKE" yet: only the last two characters can still be the start of one.
    if (m_replyBuffer.size() > Acknowledge.size() - 1)
        m_replyBuffer.remove(0, m_replyBuffer.size() - (Acknowledge.size() - 1));
    return pass;
}

void LinkState::beginSerialReply()
{
    m_serialReplyMode = true;
    m_serialReplyBuffer.clear();
}

void LinkState::beginCredentials()
{
    m_replyBuffer.clear();
    m_registrationStep = 1;
}

void LinkState::beginDataServer()
{
    m_registrationStep = 2;
    m_replyBuffer.clear();
}

QString readLogLine(const QByteArray &bytes)
{
    QString line = QStringLiteral("Read : ");
    for (const char byte : bytes.first(qMin(bytes.size(), ReadLogBytes))) {
        const QChar c = fromWire(byte);
        // Control characters and DEL show as hexadecimal in angle brackets. Only the first
        // ReadLogBytes bytes are shown, and the total count is added when more came.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            line += QLatin1Char('<') + hexByte(c.unicode()) + QLatin1Char('>');
        else
            line += c;
    }
    if (bytes.size() > ReadLogBytes)
        line += QStringLiteral(" ... (%1 bytes)").arg(bytes.size());
    return line;
}

} // namespace registration
