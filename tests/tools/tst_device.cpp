#include "SimProcess.h"
#include "sim/DeviceFrame.h"

#include <QTcpSocket>
#include <QtTest>

using sim::FrameKind;

namespace {

// The device is started with this serial; its reply to the serial request is this value plus CR
// LF.
const QByteArray Serial("TRV240100007");
const QByteArray SerialRequest = QByteArray::fromHex("02011A031A020D0A");
// "abc" / "12345678": DATA of 16 bytes, LEN 0x11, BCC over LEN..ETX.
const QByteArray WifiFrame = QByteArray::fromHex("02110B22616263222C2231323334353637382203"
                                                 "5D"
                                                 "0D0A");
// "data.tarvine.ex",15337: 23 bytes of DATA, BCC over DATA and ETX only.
const QByteArray ServerFrame =
    QByteArray::fromHex("02180C22646174612E74617276696E652E6578222C313533333703"
                        "62"
                        "0D0A");

// Takes the frame by value and overwrites only the BCC, the byte before CR LF.
QByteArray withBcc(QByteArray frame, quint8 bcc)
{
    frame[frame.size() - 3] = char(bcc);
    return frame;
}

// Reads until `expected` bytes arrived or the peer went quiet for `quietMs`.
QByteArray readReply(QTcpSocket &socket, qsizetype expected, int quietMs = 1500)
{
    QByteArray reply;
    while (reply.size() < expected && socket.waitForReadyRead(quietMs))
        reply += socket.readAll();
    return reply;
}

} // namespace

class DeviceTest : public QObject {
    Q_OBJECT

private slots:
    void framesAreBuiltAsTheConsoleSendsThem();
    void readerCutsFramesByLengthNotByLineEnd();
    void readerKeepsJunkBounded();
    void floodOfJunkKeepsTheDeviceAndItsLogSmall();
    void answersTheSerialRequestAndGoodFrames_data();
    void answersTheSerialRequestAndGoodFrames();
    void rejectsBadFramesWithoutOke_data();
    void rejectsBadFramesWithoutOke();
    void misbehavesOnRequest_data();
    void misbehavesOnRequest();
    void refusesNonLoopbackAddresses_data();
    void refusesNonLoopbackAddresses();

private:
    void startDevice(SimProcess &device, const QStringList &extra = {});
    std::unique_ptr<QTcpSocket> connectTo(SimProcess &device);
    // Set by each startDevice from the port the device logs.
    quint16 m_port = 0;
};

void DeviceTest::startDevice(SimProcess &device, const QStringList &extra)
{
    // Port 0 lets the system pick a free port, which the device prints in its listening line.
    device.start(QStringList{QStringLiteral("device"), QStringLiteral("--listen"),
                             QStringLiteral("127.0.0.1:0"), QStringLiteral("--serial"),
                             QString::fromLatin1(Serial)} +
                 extra);
    const QString port =
        device.waitForLine(QRegularExpression(QStringLiteral("listening on 127.0.0.1:(\\d+)")));
    // On failure the device's log so far becomes the message.
    QVERIFY2(!port.isEmpty(), device.output().constData());
    m_port = quint16(port.toUInt());
}

// Connects to the port of the latest startDevice; returns nullptr when no connection is made
// within three seconds.
std::unique_ptr<QTcpSocket> DeviceTest::connectTo(SimProcess &)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket->waitForConnected(3000))
        return nullptr;
    return socket;
}

void DeviceTest::framesAreBuiltAsTheConsoleSendsThem()
{
    QCOMPARE(sim::serialRequestFrame(), SerialRequest);
    QCOMPARE(sim::wifiCredentialsFrame("abc", "12345678"), WifiFrame);
    QCOMPARE(sim::dataServerFrame("data.tarvine.ex", 15337), ServerFrame);
    // The data-server BCC leaves LEN and CMD out: a longer host changes LEN but the BCC only
    // through its own bytes.
    const QByteArray a = sim::dataServerFrame("ab", 15337);
    const QByteArray b = sim::dataServerFrame("abab"
                                              "ab",
                                              15337); // "abab" XORs to zero
    QVERIFY(a.at(1) != b.at(1));
    QCOMPARE(a.at(a.size() - 3), b.at(b.size() - 3));
    // 255 characters of DATA wrap LEN to 0x00.
    const QByteArray full = sim::wifiCredentialsFrame(QByteArray(100, 'n'), QByteArray(150, 'p'));
    QCOMPARE(full.at(1), '\0');
}

void DeviceTest::readerCutsFramesByLengthNotByLineEnd()
{
    // A password holding CR LF and STX, a 255-byte frame, junk in front: fed one byte at a time.
    const QByteArray tricky = sim::wifiCredentialsFrame("net", "a\r\n\x02z");
    const QByteArray full = sim::wifiCredentialsFrame(QByteArray(100, 'n'), QByteArray(150, 'p'));
    const QByteArray stream = "xy" + tricky + SerialRequest + full;
    sim::FrameReader reader;
    QList<sim::ReceivedFrame> frames;
    // One byte at a time, draining next() after each append, so frames are found at every split
    // point.
    for (const char c : stream) {
        reader.append(QByteArrayView(&c, 1));
        while (auto f = reader.next())
            frames.append(*f);
    }
    // Four frames: the leading "xy" reported as a bad frame, then the three good ones.
    QCOMPARE(frames.size(), 4);
    QCOMPARE(frames[0].raw, QByteArray("xy"));
    QVERIFY(!frames[0].good());
    QCOMPARE(frames[1].kind, FrameKind::WifiCredentials);
    QVERIFY2(frames[1].good(), qPrintable(frames[1].problem));
    QCOMPARE(frames[1].raw, tricky);
    QCOMPARE(frames[2].kind, FrameKind::SerialRequest);
    QVERIFY(frames[2].good());
    QCOMPARE(frames[3].raw, full);
    QVERIFY2(frames[3].good(), qPrintable(frames[3].problem));
    // Nothing stays buffered after the last frame.
    QVERIFY(!reader.pending());
}

void DeviceTest::readerKeepsJunkBounded()
{
    sim::FrameReader reader;
    // 100 pieces of 10000 bytes, a million bytes with no frame in them.
    const QByteArray piece(10000, 'j');
    qsizetype reported = 0;
    for (int i = 0; i < 100; ++i) {
        reader.append(piece);
        while (auto f = reader.next()) {
            QVERIFY(!f->good());
            QVERIFY(f->raw.size() <= sim::FrameReader::MaxJunk);
            reported += f->raw.size();
        }
        // After each piece, junk is reported in chunks of at most MaxJunk and less than MaxJunk
        // stays buffered.
        QVERIFY(reader.buffered() < sim::FrameReader::MaxJunk);
    }
    // The junk in front of a frame is reported, the frame still found.
    reader.append(SerialRequest);
    std::optional<sim::ReceivedFrame> frame;
    while (auto f = reader.next())
        frame = f;
    QVERIFY(frame && frame->good());
    QCOMPARE(frame->kind, FrameKind::SerialRequest);
    // All the junk but at most MaxJunk bytes must have been reported.
    QVERIFY(reported >= 100 * piece.size() - sim::FrameReader::MaxJunk);
}

// Megabytes of junk and then a good request: the device answers, and its log names the junk in
// short lines instead of printing it all in hexadecimal.
void DeviceTest::floodOfJunkKeepsTheDeviceAndItsLogSmall()
{
    SimProcess device;
    startDevice(device);
    auto socket = connectTo(device);
    QVERIFY(socket);
    // One mebibyte per write, four in all.
    const QByteArray junk(1024 * 1024, 'z');
    // Four megabytes: enough to show the bound, little enough that the device's log stays within
    // the pipe this test reads only at the end.
    for (int i = 0; i < 4; ++i) {
        socket->write(junk);
        // Waits until each mebibyte has left the socket before the next is written.
        while (socket->bytesToWrite() > 0)
            QVERIFY(socket->waitForBytesWritten(5000));
    }
    socket->write(SerialRequest);
    const QByteArray expected = Serial + "\r\n";
    // A long quiet timeout, since the device reads all the junk before the request.
    QCOMPARE(readReply(*socket, expected.size(), 10000), expected);
    QCOMPARE(device.stop(), 0);
    // The log stays under 32 KiB after megabytes of junk.
    QVERIFY2(device.output().size() < 32 * 1024, QByteArray::number(device.output().size()));
    QVERIFY(device.output().contains("bytes) | rejected: no STX"));
}

void DeviceTest::answersTheSerialRequestAndGoodFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("serial request") << SerialRequest << Serial + "\r\n";
    QTest::newRow("wifi") << WifiFrame << QByteArray("OKE\r\n");
    QTest::newRow("data server") << ServerFrame << QByteArray("OKE\r\n");
    QTest::newRow("wifi with CR LF in the password")
        << sim::wifiCredentialsFrame("net", "pa\r\nss") << QByteArray("OKE\r\n");
    QTest::newRow("wifi with empty name and password")
        << sim::wifiCredentialsFrame("", "") << QByteArray("OKE\r\n");
}

void DeviceTest::answersTheSerialRequestAndGoodFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, reply);
    SimProcess device;
    startDevice(device);
    auto socket = connectTo(device);
    QVERIFY(socket);
    // Sent in two pieces: a frame may arrive over several reads.
    socket->write(frame.left(3));
    socket->flush();
    QTest::qWait(50);
    socket->write(frame.mid(3));
    QCOMPARE(readReply(*socket, reply.size()), reply);
    QCOMPARE(device.stop(), 0);
    // Every frame is logged in hexadecimal.
    const QByteArray logged = "RX " + frame.toHex(' ').toUpper();
    QVERIFY(device.output().contains(logged));
}

void DeviceTest::rejectsBadFramesWithoutOke_data()
{
    QTest::addColumn<QByteArray>("frame");
    // A BCC one off from the frame's correct value.
    QTest::newRow("wifi, bad block check") << withBcc(WifiFrame, 0x5C);
    // The correct BCC XOR-ed with the frame's LEN and CMD bytes: what a check over LEN..ETX would
    // give, which the device must refuse.
    QTest::newRow("data server, block check over LEN and CMD too")
        << withBcc(ServerFrame, quint8(0x62 ^ 0x18 ^ 0x0C));
    QTest::newRow("serial request, bad block check") << QByteArray::fromHex("02011A031A030D0A");
    QTest::newRow("serial request without the extra 1A") << QByteArray::fromHex("02011A03190D0A");
    QTest::newRow("wifi, LEN one short") << [] {
        QByteArray f = WifiFrame;
        // LEN one below the real length.
        f[1] = 0x10;
        return f;
    }();
    // CR LF replaced by two LF.
    QTest::newRow("wifi, no CR LF") << WifiFrame.left(WifiFrame.size() - 2) + "\n\n";
    QTest::newRow("wifi, not quoted") << [] {
        QByteArray f = sim::wifiCredentialsFrame("abc", "x");
        // Byte 3, the opening quote of DATA, becomes a single quote; the BCC is then recomputed
        // over LEN through ETX, so only the quoting is wrong.
        f.replace(3, 1, "'");
        f[f.size() - 3] = char(sim::blockCheck(QByteArrayView(f).sliced(1, f.size() - 4)));
        return f;
    }();
    // A non-ASCII character goes out as "?" while the BCC was computed on the character itself.
    QTest::newRow("wifi name above 0x7F") << [] {
        QByteArray f = sim::wifiCredentialsFrame("caf\xE9", "pw");
        f.replace(char(0xE9), '?');
        return f;
    }();
}

void DeviceTest::rejectsBadFramesWithoutOke()
{
    QFETCH(QByteArray, frame);
    SimProcess device;
    startDevice(device);
    auto socket = connectTo(device);
    QVERIFY(socket);
    // The serial request behind the bad frame proves the bad one was read and left unanswered.
    socket->write(frame + SerialRequest);
    const QByteArray expected = Serial + "\r\n";
    QCOMPARE(readReply(*socket, expected.size()), expected);
    QCOMPARE(device.stop(), 0);
    QVERIFY(device.output().contains("rejected: "));
}

void DeviceTest::misbehavesOnRequest_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("dropped");
    // An empty reply means nothing must come back; dropped says whether the device must close the
    // connection.
    QTest::newRow("silent") << QStringList{"--fault", "silent"} << WifiFrame << QByteArray()
                            << false;
    QTest::newRow("drop on the server frame")
        << QStringList{"--fault", "drop", "--fault-on", "server"} << ServerFrame << QByteArray()
        << true;
    QTest::newRow("fault on the server frame only")
        << QStringList{"--fault", "drop", "--fault-on", "server"} << WifiFrame
        << QByteArray("OKE\r\n") << false;
    QTest::newRow("garbage") << QStringList{"--fault", "garbage"} << WifiFrame
                             << QByteArray("\x06\x15~#%&*\x7F\r\n") << false;
    QTest::newRow("blank serial") << QStringList{"--fault", "blank", "--fault-on", "serial"}
                                  << SerialRequest << QByteArray(" \x01\x02\x03 \t\r\n") << false;
    QTest::newRow("split") << QStringList{"--fault", "split"} << WifiFrame << QByteArray("OKE\r\n")
                           << false;
    QTest::newRow("delayed") << QStringList{"--reply-delay", "300"} << SerialRequest
                             << Serial + "\r\n"
                             << false;
}

void DeviceTest::misbehavesOnRequest()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, reply);
    QFETCH(bool, dropped);
    SimProcess device;
    startDevice(device, options);
    auto socket = connectTo(device);
    QVERIFY(socket);
    socket->write(frame);
    // With no reply expected, waits for a single byte for up to 800 ms, so silence yields an empty
    // array that matches.
    QCOMPARE(readReply(*socket, reply.isEmpty() ? 1 : reply.size(), 800), reply);
    if (dropped)
        QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
    else
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
}

void DeviceTest::refusesNonLoopbackAddresses_data()
{
    QTest::addColumn<QString>("listen");
    QTest::addColumn<QString>("refusal");
    const QString notLoopback = QStringLiteral("only a loopback address is allowed");
    QTest::newRow("any address") << QStringLiteral("0.0.0.0:0") << notLoopback;
    // Only a value to refuse: the simulator compares it with loopback and refuses it before any
    // socket is made; nothing binds to it or connects to it.
    QTest::newRow("controller access point") << QStringLiteral("192.168.4.1:1480") << notLoopback;
    QTest::newRow("not an address") << QStringLiteral("localhost:0")
                                    << QStringLiteral("--listen wants HOST:PORT");
}

void DeviceTest::refusesNonLoopbackAddresses()
{
    QFETCH(QString, listen);
    QFETCH(QString, refusal);
    SimProcess device;
    // Any positive exit code counts as a refusal; a timeout gives -1 and fails.
    QVERIFY(device.run({QStringLiteral("device"), QStringLiteral("--listen"), listen}) > 0);
    QVERIFY(!device.output().contains("listening"));
    // The refusal text is on standard error, read after the exit.
    const QString errors = QString::fromUtf8(device.process().readAllStandardError());
    QVERIFY2(errors.contains(refusal), qPrintable(errors));
}

QTEST_GUILESS_MAIN(DeviceTest)
#include "tst_device.moc"
