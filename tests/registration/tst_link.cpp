// The registration link without a socket: the frames byte for byte, the block check, the 7-bit
// rule both ways, the reader's "OKE" detection and serial rule, and the bounded buffers. Frames
// are also read back with the simulated controller's own frame reader, as the controller sees them.
#include "registration/AttemptNotices.h"
#include "registration/LinkFrame.h"
#include "registration/LinkState.h"
#include "sim/DeviceFrame.h"

#include <QtTest>

using registration::LinkFrame;
using registration::LinkState;

namespace {

// Expected wire bytes are written as hex text; split literals join before decoding.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Feeds the bytes one read at a time and returns what every "OKE" acknowledged, in order.
QList<LinkState::Acknowledged> feed(LinkState &state, const QByteArray &bytes)
{
    QList<LinkState::Acknowledged> acknowledged;
    for (const char byte : bytes) {
        // One byte per read, so any match spanning reads must survive between calls; only reads
        // that acknowledged something are collected.
        const LinkState::Pass pass = state.read(byte);
        if (pass.acknowledged != LinkState::Acknowledged::None)
            acknowledged.append(pass.acknowledged);
    }
    return acknowledged;
}

} // namespace

// QTest runs each _data slot first and then its test once per row.
class LinkTest : public QObject {
    Q_OBJECT
private slots:
    void framesOnTheWire_data();
    void framesOnTheWire();
    void lengthWrapsAt256();
    void dataServerCheckLeavesOutLengthAndCommand();
    void logLinesOfTheFrames();
    void blockCheckOfTheTestPayload();
    void acknowledgements_data();
    void acknowledgements();
    void serialNumber_data();
    void serialNumber();
    void endlessNoiseKeepsTheBuffersBounded();
    void oneLogLinePerRead_data();
    void oneLogLinePerRead();
    void unsendableCredentials_data();
    void unsendableCredentials();
};

void LinkTest::framesOnTheWire_data()
{
    QTest::addColumn<LinkFrame>("frame");
    QTest::addColumn<QByteArray>("wire");
    // -1 rows are frames the controller reader still parses as one frame but finds bad.
    QTest::addColumn<int>("kind"); // as the controller reads it; -1: it must reject the frame

    QTest::newRow("serial request") << registration::serialRequestFrame() << hex("02011A031A020D0A")
                                    << int(sim::FrameKind::SerialRequest);
    QTest::newRow("Wi-Fi, 3 + 8 characters: DATA 16, LEN 11")
        << registration::wifiCredentialsFrame("abc", "12345678")
        << hex("02110B22616263222C223132333435363738220"
               "35D0D0A")
        << int(sim::FrameKind::WifiCredentials);
    QTest::newRow("Wi-Fi, quotes and commas inside go as they stand")
        << registration::wifiCredentialsFrame(" a\",b ", "")
        << hex("02A8178246F24AFD2C6ACC96B5D3B506AC96") << int(sim::FrameKind::WifiCredentials);
    // E9 and C9 leave as "?"; the check was taken over E9 and C9 (0C), not over the two "?" (2C),
    // so the controller finds it wrong.
    QTest::newRow("Wi-Fi above 0x7F: '?' on the wire, check before the squeeze")
        << registration::wifiCredentialsFrame(QStringLiteral("\u00E9"), QStringLiteral("\u00C9"))
        << hex("02080B223F222C223F22030C0D0A") << -1;
    QTest::newRow("data server") << registration::dataServerFrame("data.tarvine.ex")
                                 << hex("02180C22646174612E74617276696E652E6578222C313533333703"
                                        "620D0A")
                                 << int(sim::FrameKind::DataServer);
    // C8 cannot pass the 7-bit link, nor can the check EE taken over it.
    QTest::newRow("link test") << registration::linkTestFrame()
                               << hex("020420010"
                                      "03F033F0D0A")
                               << -1;
}

void LinkTest::framesOnTheWire()
{
    QFETCH(LinkFrame, frame);
    QFETCH(QByteArray, wire);
    QFETCH(int, kind);
    // Spaced hex makes a failing comparison show which byte differs.
    QCOMPARE(frame.wire().toHex(' '), wire.toHex(' '));

    sim::FrameReader controller;
    // Each frame must come out of the controller's reader as exactly one frame, leaving no bytes
    // pending.
    controller.append(frame.wire());
    const auto received = controller.next();
    QVERIFY(received);
    QCOMPARE(received->good(), kind >= 0);
    if (kind >= 0)
        QCOMPARE(int(received->kind), kind);
    QVERIFY(!controller.pending());
}

// The length byte is DATA plus one, kept to one byte: 254 characters of DATA give 0xFF and 255
// give 0x00, while the wire still carries all 255.
void LinkTest::lengthWrapsAt256()
{
    // "name","" is the name and five more characters: 250 + 5 = 255 characters of DATA.
    const LinkFrame frame = registration::wifiCredentialsFrame(QString(250, u'n'), QString());
    QCOMPARE(frame.text.at(1).unicode(), char16_t(0x00));
    QCOMPARE(frame.wire().size(), 1 + 1 + 1 + 255 + 1 + 1 + 2);
    QCOMPARE(registration::wifiCredentialsFrame(QString(249, u'n'), QString()).text.at(1).unicode(),
             char16_t(0xFF));
}

// The check is the frame text's last character. "ab" and "abcc" agree on data-server frames, so
// their check covers neither length nor command; Wi-Fi frames with those names differ, so their
// check covers the differing length.
void LinkTest::dataServerCheckLeavesOutLengthAndCommand()
{
    // "ab" and "abcc" have the same exclusive-or and different lengths.
    const auto bcc = [](const LinkFrame &frame) { return frame.text.back().unicode(); };
    QCOMPARE(bcc(registration::dataServerFrame("ab")), bcc(registration::dataServerFrame("abcc")));
    QVERIFY(bcc(registration::wifiCredentialsFrame("ab", "x")) !=
            bcc(registration::wifiCredentialsFrame("abcc", "x")));
}

void LinkTest::logLinesOfTheFrames()
{
    const LinkFrame wifi = registration::wifiCredentialsFrame("abc", "12345678");
    // A Wi-Fi frame logs two lines, its bytes in hex and then its text after "Send : "; a
    // data-server frame logs one line, its text without the first character.
    QCOMPARE(wifi.log, (QStringList{
                           "02 11 0B 22 61 62 63 22 2C 22 31 32 33 34 35 36 37 38 22 03 5D",
                           "Send : " + wifi.text,
                       }));
    const LinkFrame server = registration::dataServerFrame("h");
    QCOMPARE(server.log, QStringList{"Send : " + server.text.mid(1)});
    QCOMPARE(server.text.mid(1, 8), QString::fromLatin1("\x0A\x0C\"h\",15"));
}

void LinkTest::blockCheckOfTheTestPayload()
{
    const QString payload = registration::linkTestPayload();
    // The second argument chooses whether the first character counts; the two results differ by
    // that character.
    QCOMPARE(registration::BccCalculator(payload, 1).unicode(), char16_t(0xEE));
    // Any other BCCNum leaves the first character out.
    QCOMPARE(registration::BccCalculator(payload, 0).unicode(), char16_t(0xEE ^ 0x04));
    // hexByte writes two upper-case digits with a leading zero.
    QCOMPARE(registration::hexByte(0x0A), QStringLiteral("0A"));
}

void LinkTest::acknowledgements_data()
{
    using Ack = LinkState::Acknowledged;
    QTest::addColumn<int>("step"); // 0: no frame yet, 1: Wi-Fi frame sent, 2: data-server frame
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QList<LinkState::Acknowledged>>("acknowledged");

    // "OKE" acknowledges whichever frame was begun last, even when split across reads; "OK" alone,
    // a repeat or an "OKE" before any frame acknowledges nothing, and "OKOKE" still matches
    // because the second O restarts the match.
    QTest::newRow("O, K, E in three reads") << 1 << QByteArray("OKE") << QList{Ack::Credentials};
    QTest::newRow("after the data-server frame")
        << 2 << QByteArray("OKE\r\n") << QList{Ack::DataServer};
    QTest::newRow("OK alone") << 1 << QByteArray("OK\r\n") << QList<Ack>{};
    QTest::newRow("inside noise") << 2 << QByteArray("\x02zzOOKE\r\n") << QList{Ack::DataServer};
    QTest::newRow("twice: the second one was not asked for")
        << 2 << QByteArray("OKEOKE") << QList{Ack::DataServer};
    QTest::newRow("before the Wi-Fi frame") << 0 << QByteArray("OKE\r\n") << QList<Ack>{};
    QTest::newRow("a restart inside") << 1 << QByteArray("OKOKE") << QList{Ack::Credentials};
    // Bytes above 0x7F become '?', so neither their low seven bits nor the '?' between O and K
    // make a match.
    QTest::newRow("bytes above 0x7F read as ?")
        << 1 << QByteArray("\xCF\xCB\xC5O?KE") << QList<Ack>{};
}

void LinkTest::acknowledgements()
{
    QFETCH(int, step);
    QFETCH(QByteArray, received);
    LinkState state;
    // The data-server step begins credentials first, the order of a real attempt.
    if (step >= 1)
        state.beginCredentials();
    if (step == 2)
        state.beginDataServer();
    QTEST(feed(state, received), "acknowledged");
    // Only a partial "OK" is kept between reads, so the buffer holds at most two bytes.
    QVERIFY(state.ReplyBuffer().size() <= 2);
}

void LinkTest::serialNumber_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("serial");
    // Leading and trailing blanks and control bytes are dropped, inner blanks kept, the serial cut
    // at 12 characters and bytes above 0x7F read as '?'.
    QTest::newRow("serial and CR LF") << QByteArray("TRV240100007\r\n") << "TRV240100007";
    QTest::newRow("control bytes in front") << QByteArray("\x02\x0D\x1A TRV1\r\n") << "TRV1";
    QTest::newRow("longer than 12") << QByteArray("ABCDEFGHIJKLMNOP\r\n") << "ABCDEFGHIJKL";
    QTest::newRow("inner blank kept") << QByteArray(" AB CD ") << "AB CD";
    QTest::newRow("blanks and controls only") << QByteArray(" \x01\x02\x03 \t\r\n") << "";
    QTest::newRow("nothing") << QByteArray() << "";
    QTest::newRow("OKE is a serial here") << QByteArray("OKE") << "OKE";
    QTest::newRow("above 0x7F") << QByteArray("S\xC9N") << "S?N";
}

void LinkTest::serialNumber()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, serial);
    LinkState state;
    state.beginSerialReply();
    // While a serial reply is awaited, "OKE" is part of the serial, not an acknowledgement.
    QVERIFY(feed(state, reply).isEmpty()); // nothing is acknowledged while the serial comes
    QCOMPARE(state.serialNumber(), serial);
    // A serial reply counts as received only when some serial text is left.
    QCOMPARE(state.hasSerialReply(), !serial.isEmpty());

    // Ending and beginning again clears the previous serial.
    state.endSerialReply();
    state.beginSerialReply(); // a new request starts from nothing
    QVERIFY(!state.hasSerialReply());
}

void LinkTest::endlessNoiseKeepsTheBuffersBounded()
{
    // 1 MB that keeps almost saying "OKE"; the last "OK" is completed by the next read.
    QByteArray noise;
    // The pattern never forms "OKE": each "OK" is followed by x, and 0xFF reads as '?'.
    while (noise.size() < 1024 * 1024)
        noise += "OKx\x01\xFFOOK";
    noise += "OK";

    LinkState state;
    state.beginSerialReply();
    feed(state, "  SER-0001 ");
    feed(state, noise);
    // The serial buffer stops growing at SerialReplyLimit; of it, the leading blanks dropped, the
    // serial keeps its 12 characters, "SER-0001 OKx".
    QCOMPARE(state.SerialReplyBuffer().size(), LinkState::SerialReplyLimit);
    QCOMPARE(state.serialNumber(), QStringLiteral("SER-0001 OKx"));
    // During the serial reply nothing builds up for acknowledgements.
    QVERIFY(state.ReplyBuffer().isEmpty());

    state.endSerialReply();
    state.beginCredentials();
    QVERIFY(feed(state, noise).isEmpty());
    QVERIFY(state.ReplyBuffer().size() <= 2);
    // The trailing "OK" of the noise stays buffered, so a later read of "E" completes it.
    QCOMPARE(feed(state, "E"), QList{LinkState::Acknowledged::Credentials});
}

void LinkTest::oneLogLinePerRead_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("line");
    // Every read makes one line after "Read : ": control bytes and 0x7F as <hex>, bytes above 0x7F
    // as '?', and a read longer than ReadLogBytes cut there, followed by its full byte count.
    QTest::newRow("serial") << QByteArray("TRV240100007\r\n") << "Read : TRV240100007<0D><0A>";
    QTest::newRow("one byte") << QByteArray("O") << "Read : O";
    QTest::newRow("control and 8-bit bytes") << QByteArray("\x02\x7F\xC8 ") << "Read : <02><7F>? ";
    QTest::newRow("a long read is cut")
        << QByteArray(100000, 'x')
        << "Read : " + QString(registration::ReadLogBytes, u'x') + " ... (100000 bytes)";
}

void LinkTest::oneLogLinePerRead()
{
    QFETCH(QByteArray, read);
    QTEST(registration::readLogLine(read), "line");
}

// Names of up to 32 and passwords of up to 64 printable 7-bit characters pass; quotes, control
// characters, other characters and empty or longer texts are refused, the message naming the first
// refused character or the length. Quotes are refused here although the frame builder sends them
// as they stand.
void LinkTest::unsendableCredentials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("problem"); // the start of the message; empty: both can be sent

    QTest::newRow("7-bit text with blanks and symbols") << " my wifi "
                                                        << "p@ss w0rd!"
                                                        << "";
    QTest::newRow("longest name and password") << QString(32, u'n') << QString(64, u'p') << "";
    QTest::newRow("Korean password")
        << "abc"
        << "비밀"
        << "Wifi 암호에 온도컨트롤러로 보낼 수 없는 문자가 있습니다: '비'";
    QTest::newRow("accented name")
        << "café"
        << "12345678"
        << "Wifi 이름에 온도컨트롤러로 보낼 수 없는 문자가 있습니다: 'é'";
    QTest::newRow("quotation mark") << "a\"b"
                                    << "12345678"
                                    << "Wifi 이름에 온도컨트롤러로";
    QTest::newRow("control character") << "abc"
                                       << "12\t34"
                                       << "Wifi 암호에 온도컨트롤러로";
    QTest::newRow("empty name") << ""
                                << "12345678"
                                << "Wifi 이름이 비어 있습니다.";
    QTest::newRow("empty password") << "abc"
                                    << ""
                                    << "Wifi 암호가 비어 있습니다.";
    QTest::newRow("name longer than a network's") << QString(33, u'n') << "12345678"
                                                  << "Wifi 이름이 너무 깁니다 (33자, 최대 32자).";
    QTest::newRow("password of 255 characters")
        << "abc" << QString(255, u'p') << "Wifi 암호가 너무 깁니다 (255자, 최대 64자).";
}

void LinkTest::unsendableCredentials()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, problem);
    const QString message = registration::unsendableCredentials(name, password);
    // On failure the message itself is printed.
    QVERIFY2(problem.isEmpty() ? message.isEmpty() : message.startsWith(problem),
             qPrintable(message));
    // Each refusal also ends with one fixed closing sentence.
    if (!problem.isEmpty())
        QVERIFY(message.endsWith(QStringLiteral("아무것도 보내지 않았습니다.")));
}

QTEST_GUILESS_MAIN(LinkTest)
#include "tst_link.moc"
