#include "registration/LinkClient.h"

#include "registration/LinkFrame.h"

#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

namespace registration {

LinkClient::LinkClient(QString host, quint16 port, QObject *parent)
    : QObject(parent), m_host(std::move(host)), m_port(port), m_socket(new QTcpSocket(this)),
      m_connectTimeout(new QTimer(this))
{
    m_connectTimeout->setSingleShot(true);
    m_connectTimeout->setInterval(ConnectTimeoutMs);
    connect(m_connectTimeout, &QTimer::timeout, this, [this] {
        m_socket->disconnect(this); // the abort is the failure reported here, once
        m_socket->abort();
        emit connectFailed(QStringLiteral("Connect timed out."));
    });
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_connectTimeout->stop();
        m_wasConnected = true;
        emit connected();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray bytes = m_socket->readAll();
        if (m_readerActive && !bytes.isEmpty())
            emit received(bytes);
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, &LinkClient::socketError);
}

LinkClient::~LinkClient()
{
    // Released without a word: whoever releases the link has logged what it does.
    m_socket->disconnect(this);
    m_socket->abort();
}

void LinkClient::connectToController()
{
    m_connectTimeout->start();
    m_socket->connectToHost(m_host, m_port);
}

bool LinkClient::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void LinkClient::write(const LinkFrame &frame)
{
    const QByteArray bytes = frame.wire();
    if (m_socket->write(bytes) != bytes.size())
        throw std::runtime_error(m_socket->errorString().toStdString());
    m_socket->flush();
}

void LinkClient::Disconnect()
{
    const bool wasConnected = isConnected();
    m_socket->disconnect(this);
    m_socket->abort();
    m_connectTimeout->stop();
    if (wasConnected)
        emit disconnected();
}

void LinkClient::socketError()
{
    const QString message = m_socket->errorString();
    if (!m_wasConnected) {
        m_connectTimeout->stop();
        emit connectFailed(message);
        return;
    }
    // The controller closing its end is no read failure: whether it ended the conversation too
    // early is the workflow's to judge.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        emit closedByController();
    else
        emit readFailed(message);
}

} // namespace registration
