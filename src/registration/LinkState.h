#pragma once

#include <QByteArray>
#include <QString>

namespace registration {

// The serial number in a serial reply: the reply without leading and trailing characters of
// code 0x20 or below (blanks, CR LF, and any STX, length or command byte in front), cut to its
// first 12 characters. Empty when nothing else was sent.
QString serialFrom(const QString &reply);

// What the reader and the registration steps share about the link, one set for the program.
// Only the user-interface thread touches it: the link hands every received byte over to it.
//
// Both buffers stay bounded whatever a controller streams: ReplyBuffer keeps only the characters
// that may still begin "OKE" (at most two), and SerialReplyBuffer stops growing at 4 KiB, far more
// than the 12 characters a serial number is made of.
class LinkState {
public:
    static constexpr qsizetype SerialReplyLimit = 4096;

    // Which frame an "OKE" acknowledged, as the reader saw it. An "OKE" counts only while a
    // frame waits for it, and once: one that comes unasked (before the Wi-Fi frame, or a second
    // one) acknowledges nothing, so it can neither skip the data-server frame nor register a
    // controller that was never configured.
    enum class Acknowledged {
        None,
        Credentials, // RegistrationStep 1: the data-server frame is next
        DataServer,  // RegistrationStep 2: register the controller and close the link
    };

    struct Pass {
        QChar character; // the byte as the 7-bit link delivers it
        Acknowledged acknowledged = Acknowledged::None;
    };

    // One pass of the reader for one received byte.
    Pass read(char byte);

    // Serial phase: collect everything the controller sends.
    void beginSerialReply();
    void endSerialReply() { m_serialReplyMode = false; }
    bool hasSerialReply() const { return !serialNumber().isEmpty(); }
    QString serialNumber() const { return serialFrom(m_serialReplyBuffer); }

    // Before the Wi-Fi frame (step 1) and before the data-server frame (step 2).
    void beginCredentials();
    void beginDataServer();

    const QString &ReplyBuffer() const { return m_replyBuffer; }
    const QString &SerialReplyBuffer() const { return m_serialReplyBuffer; }
    int RegistrationStep() const { return m_registrationStep; }

private:
    QString m_replyBuffer;
    QString m_serialReplyBuffer;
    bool m_serialReplyMode = false;
    int m_registrationStep = 0; // 0: no frame waits for an "OKE"
};

// The log line of one read from the link: "Read : " and the bytes as the link delivers them,
// control bytes as <hex>, at most ReadLogBytes of them and then the number of bytes read.
inline constexpr qsizetype ReadLogBytes = 64;
QString readLogLine(const QByteArray &bytes);

} // namespace registration
