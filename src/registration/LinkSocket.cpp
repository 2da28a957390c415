/*
 * Resolves the factory that the tarvine_link module exports and calls it with the events; a failed
 * lookup yields a null socket, with the lookup's reason in error.
 */
#include "registration/LinkSocket.h"

#include "app/Module.h"

namespace registration {

namespace {

using OpenSocket = LinkSocket *(*)(LinkSocket::Events events);

} // namespace

std::unique_ptr<LinkSocket> LinkSocket::open(Events events, QString &error)
{
    const auto openSocket = reinterpret_cast<OpenSocket>(
        app::moduleFunction(QStringLiteral("tarvine_link"), "tarvine_open_link_socket", &error));
    return std::unique_ptr<LinkSocket>(openSocket ? openSocket(std::move(events)) : nullptr);
}

} // namespace registration
