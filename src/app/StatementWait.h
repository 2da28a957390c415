#pragma once

#include "data/Backend.h"
#include "data/Worker.h"

#include <memory>

namespace data {
class Connection;
class ResultSet;
} // namespace data

namespace app {

class WaitDialog;

// The console's data-changing statements (saves, commands, every Query::execute on its
// connection) run on a connection of their own on a thread of their own, while the UI thread
// waits for the answer in a local event loop that holds back user input. Paint events and timers
// go on meanwhile: the wait overlay keeps repainting, the clock ticks, the alarm flashes and
// sounds. A wait longer than a short moment shows the overlay when its caller showed none.
//
// The whole statement text (the change and its audit row) is one run on the worker connection,
// so it commits or fails as one, as it did on the console's connection. The wait ends at the
// latest after the statement time-out (plus the login time-outs of both hosts, for a connection
// that has to be opened first): the caller then hears that the database is busy.
//
// Re-entrancy: a timer firing during the wait may run another statement; it waits for its own
// answer in a nested loop and the worker runs both in the order they were given. Screens that
// must not act while one of their saves waits keep a flag of their own (the detail screen does).
class StatementWait {
public:
    // Installs itself as `connection`'s runner of data-changing statements; removes itself when
    // destroyed.
    StatementWait(data::Connection &connection, WaitDialog &wait);
    ~StatementWait();
    StatementWait(const StatementWait &) = delete;
    StatementWait &operator=(const StatementWait &) = delete;

    // The longest wait for one statement, in ms.
    int boundMs() const;

    // How long a wait goes without the overlay before showing it, in ms.
    static constexpr int OverlayDelayMs = 200;

private:
    std::unique_ptr<data::ResultSet> run(const QString &text, const data::Parameters &params);

    data::Connection &m_connection;
    WaitDialog &m_wait;
    data::Worker m_worker;
    quint64 m_closesSeen = 0; // the console connection's closes when the last statement ran
};

} // namespace app
