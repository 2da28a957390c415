// The registration link's TCP socket as a module of its own (tarvine_link), which
// LinkSocket::open loads when the first registration opens its link: Qt Network, with the
// Kerberos and proxy libraries it links, is then loaded only by a console that registers a
// controller, and never at start-up.
#include "registration/LinkSocket.h"

#include <QTcpSocket>

namespace {

class TcpLinkSocket : public registration::LinkSocket {
public:
    explicit TcpLinkSocket(Events events) : m_events(std::move(events))
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, &m_socket,
                         [this] { m_events.connected(); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket,
                         [this] { m_events.received(m_socket.readAll()); });
        QObject::connect(&m_socket, &QTcpSocket::errorOccurred, &m_socket, [this] {
            m_events.failed(m_socket.errorString(),
                            m_socket.error() == QAbstractSocket::RemoteHostClosedError);
        });
    }

    ~TcpLinkSocket() override { abort(); }

    void connectTo(const QString &host, quint16 port) override
    {
        m_socket.connectToHost(host, port);
    }
    bool isConnected() const override
    {
        return m_socket.state() == QAbstractSocket::ConnectedState;
    }
    bool write(const QByteArray &bytes, QString &error) override
    {
        if (m_socket.write(bytes) != bytes.size()) {
            error = m_socket.errorString();
            return false;
        }
        m_socket.flush();
        return true;
    }
    void abort() override
    {
        m_socket.disconnect(&m_socket); // the caller reports the end itself, once
        m_socket.abort();
    }

private:
    Events m_events;
    QTcpSocket m_socket;
};

} // namespace

extern "C" Q_DECL_EXPORT registration::LinkSocket *
tarvine_open_link_socket(registration::LinkSocket::Events events)
{
    return new TcpLinkSocket(std::move(events));
}
