#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace registration {

// The TCP connection under a LinkClient. The socket (Qt Network, with the libraries it links) lives
// in the module tarvine_link, loaded when the first registration opens its link: a console that
// registers no controller never loads Qt Network. Events come on the thread that made the socket,
// from its event loop.
class LinkSocket {
public:
    struct Events {
        std::function<void()> connected;
        std::function<void(const QByteArray &bytes)> received;
        // A connection refused or broken; `closedByPeer` when the other end closed it.
        std::function<void(const QString &message, bool closedByPeer)> failed;
    };

    virtual ~LinkSocket() = default;

    virtual void connectTo(const QString &host, quint16 port) = 0;
    virtual bool isConnected() const = 0;
    // Writes all bytes; false with the reason in `error` when they cannot be written.
    virtual bool write(const QByteArray &bytes, QString &error) = 0;
    // Drops the connection at once, pending bytes included; no event follows.
    virtual void abort() = 0;

    // A socket reporting to `events`, or null with the reason in `error` (the module could not be
    // loaded: its file and the loader's words).
    static std::unique_ptr<LinkSocket> open(Events events, QString &error);
};

} // namespace registration
