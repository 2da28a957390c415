/*
 * Forwards SIGTERM and SIGINT to the event loop through a non-blocking pipe. The handler only
 * records the request and writes one byte; a QSocketNotifier on the read end then emits
 * stopRequested.
 */
#include "StopSignals.h"

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

namespace {

int g_pipe[2] = {-1, -1};
std::atomic<bool> g_requested{false};

void onSignal(int)
{
    g_requested = true;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
}

} // namespace

StopSignals::StopSignals(QObject *parent) : QObject(parent)
{
    // If the pipe can't be made, no handler is installed and the signals keep their default
    // action.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        // Drains every byte, since several signals may have arrived; the read end is non-blocking,
        // so the loop ends when the pipe is empty.
        while (::read(g_pipe[0], &byte, 1) > 0) {
        }
        emit stopRequested();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

StopSignals::~StopSignals()
{
    // Default actions come back before the pipe closes, so a late signal can't write to a closed
    // descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

bool StopSignals::requested()
{
    return g_requested;
}

} // namespace sim
