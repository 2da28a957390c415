#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QTimer;

namespace registration {

struct LinkFrame;
class LinkSocket;

// IdTCPClient and its reader for one registration: a TCP connection to the controller's
// registration port. The socket lives on the user-interface thread and the reader hands the
// received bytes over there while it is active, so the link state needs no lock and closing the
// link never waits for a byte that may not come. Created for each registration and released when
// its link is closed.
class LinkClient : public QObject {
    Q_OBJECT
public:
    // A connection that is neither made nor refused within this time counts as failed.
    static constexpr int ConnectTimeoutMs = 10000;

    LinkClient(QString host, quint16 port, QObject *parent = nullptr);
    ~LinkClient() override;

    // Starts the connection: connected() or connectFailed() follows.
    void connectToController();
    bool isConnected() const;

    // Writes the frame (text, CR LF, 7-bit); throws std::runtime_error when it cannot be written.
    void write(const LinkFrame &frame);

    // IdThreadComponent: only an active reader hands bytes over.
    bool readerActive() const { return m_readerActive; }
    void activateReader() { m_readerActive = true; }
    void deactivateReader() { m_readerActive = false; }

    // Closes the connection at once (pending bytes are dropped); disconnected() follows when it
    // was connected.
    void Disconnect();

signals:
    void connected();
    void connectFailed(const QString &message);
    void disconnected();
    void received(const QByteArray &bytes);
    // The controller closed the established link.
    void closedByController();
    // A failure of the established link other than the controller closing it.
    void readFailed(const QString &message);

private:
    void socketError(const QString &message, bool closedByPeer);

    QString m_host;
    quint16 m_port;
    std::unique_ptr<LinkSocket> m_socket; // null when its module could not be loaded
    QString m_openError;
    QTimer *m_connectTimeout;
    bool m_readerActive = false;
    bool m_wasConnected = false;
};

} // namespace registration
