#include "registration/LinkClient.h"

#include "registration/LinkFrame.h"
#include "registration/LinkSocket.h"

#include <QTimer>
#include <stdexcept>

namespace registration {

LinkClient::LinkClient(QString host, quint16 port, QObject *parent)
    : QObject(parent), m_host(std::move(host)), m_port(port), m_connectTimeout(new QTimer(this))
{
    m_connectTimeout->setSingleShot(true);
    m_connectTimeout->setInterval(ConnectTimeoutMs);
    connect(m_connectTimeout, &QTimer::timeout, this, [this] {
        m_socket->abort(); // the abort is the failure reported here, once
        emit connectFailed(QStringLiteral("Connect timed out."));
    });
    LinkSocket::Events events;
    events.connected = [this] {
        m_connectTimeout->stop();
        m_wasConnected = true;
        emit connected();
    };
    events.received = [this](const QByteArray &bytes) {
        if (m_readerActive && !bytes.isEmpty())
            emit received(bytes);
    };
    events.failed = [this](const QString &message, bool closedByPeer) {
        socketError(message, closedByPeer);
    };
    m_socket = LinkSocket::open(std::move(events), m_openError);
}

LinkClient::~LinkClient()
{
    // Released without a word: whoever releases the link has logged what it does.
    if (m_socket)
        m_socket->abort();
}

void LinkClient::connectToController()
{
    if (!m_socket) {
        // Reported from the event loop, as a refused connection is.
        QTimer::singleShot(0, this, [this] { emit connectFailed(m_openError); });
        return;
    }
    m_connectTimeout->start();
    m_socket->connectTo(m_host, m_port);
}

bool LinkClient::isConnected() const
{
    return m_socket && m_socket->isConnected();
}

void LinkClient::write(const LinkFrame &frame)
{
    QString error = m_openError;
    if (!m_socket || !m_socket->write(frame.wire(), error))
        throw std::runtime_error(error.toStdString());
}

void LinkClient::Disconnect()
{
    const bool wasConnected = isConnected();
    if (m_socket)
        m_socket->abort();
    m_connectTimeout->stop();
    if (wasConnected)
        emit disconnected();
}

void LinkClient::socketError(const QString &message, bool closedByPeer)
{
    if (!m_wasConnected) {
        m_connectTimeout->stop();
        emit connectFailed(message);
        return;
    }
    // The controller closing its end is no read failure: whether it ended the conversation too
    // early is the workflow's to judge.
    if (closedByPeer)
        emit closedByController();
    else
        emit readFailed(message);
}

} // namespace registration
