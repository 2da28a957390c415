/*
 * Simulates the data server. Each tick syncs the controller list with ControllerInfo, moves each
 * controller's ThermalModel room on to the tick time, applies queued commands, and writes
 * TempState, TempCheck samples and Alarm rows, all in one transaction. m_controllers owns the
 * Controller records, and m_byId indexes them by ControllerID for commands and alarm log lines;
 * the two are changed together. Faults come from state left in the database at startup, from
 * random draws of the seeded generator, and from forced faults keyed on the tick number. These are
 * merged into each controller's acting fault before commands and reports use it.
 */
#include "DataServer.h"

#include "DemoFleet.h"
#include "Statement.h"

#include "data/DateTimeText.h"

#include <algorithm>

namespace sim {

namespace {

constexpr double LinkAlarmMinutes = 5.0; // silence after which the data server raises an alarm
// Caps how far one tick moves a room: a controller last seen ten hours ago is advanced only six
// hours, 21600 seconds.
constexpr double MaxCatchUpSeconds = 6 * 3600.0;
// Counts every fault in progress, carried-over ones included.
constexpr int MaxRandomFaults = 3;
constexpr double RandomFaultEveryMinutes = 60.0; // per controller, on average

// Same order as ForcedFault::Kind, shifted by one for None; the cast in updateRandomFaults relies
// on this.
enum class FaultKind { None, Sensor, High, Low, Silent, Off };

QString faultName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::Sensor:
        return QStringLiteral("sensor error");
    case FaultKind::High:
        return QStringLiteral("above the upper limit");
    case FaultKind::Low:
        return QStringLiteral("below the lower limit");
    case FaultKind::Silent:
        return QStringLiteral("silent");
    case FaultKind::Off:
        return QStringLiteral("switched off");
    case FaultKind::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

std::optional<ForcedFault> ForcedFault::parse(const QString &text)
{
    static const QHash<QString, Kind> kinds{{QStringLiteral("sensor"), Sensor},
                                            {QStringLiteral("high"), High},
                                            {QStringLiteral("low"), Low},
                                            {QStringLiteral("silent"), Silent},
                                            {QStringLiteral("off"), Off}};
    // Requires exactly four colon-separated parts, so a serial cannot contain ':'. "high:A7:10:3"
    // gives a High fault on A7 for ticks 10, 11 and 12. A zero or unparsable number is rejected.
    const QStringList parts = text.split(u':');
    if (parts.size() != 4 || !kinds.contains(parts[0]) || parts[1].isEmpty())
        return std::nullopt;
    ForcedFault f;
    bool fromOk = false, countOk = false;
    f.kind = kinds.value(parts[0]);
    f.serial = parts[1];
    f.fromTick = parts[2].toLongLong(&fromOk);
    f.ticks = parts[3].toLongLong(&countOk);
    if (!fromOk || !countOk || f.fromTick < 1 || f.ticks < 1)
        return std::nullopt;
    return f;
}

// State kept across ticks. seen drives the removal sweep in loadControllers.
struct DataServer::Controller {
    Controller(qint64 id_, QString serial_, const ControllerModel &model, double setTemp,
               double temp, quint32 seed)
        : id(id_), serial(std::move(serial_)), room(model, setTemp, temp, seed)
    {
    }

    qint64 id;
    QString serial;
    double high = 0.0;
    double low = 0.0;
    ThermalModel room;
    QDateTime lastAdvance;
    QDateTime lastReport;
    QDateTime lastSample;
    bool seen = true;
    // A fault of its own (random, or carried on from before the start).
    FaultKind fault = FaultKind::None;
    QDateTime faultUntil;
    // The fault acting in this tick (a forced one wins).
    FaultKind acting = FaultKind::None;
};

// m_random can be seeded from m_options here because m_options is declared, and so initialised,
// before it.
DataServer::DataServer(sqlite3 *db, DataServerOptions options, QTextStream &log)
    : m_db(db), m_options(std::move(options)), m_log(log), m_random(m_options.seed), m_reports(db),
      m_alarms(db), m_models(loadModels(db))
{
    m_alarms.loadOpen();
    // Falls back to the numeric id when no loaded controller has it.
    m_alarms.onChange = [this](qint64 id, AlarmKind kind, bool opened) {
        const Controller *c = m_byId.value(id);
        logLine(QStringLiteral("alarm %1 %2: %3")
                    .arg(opened ? QStringLiteral("opened") : QStringLiteral("closed"),
                         c ? c->serial : QString::number(id), alarmText(kind)));
    };
}

DataServer::~DataServer() = default;

void DataServer::tick(const QDateTime &now)
{
    // Counts from 1, matching ForcedFault::fromTick.
    ++m_tick;
    const QString nowText = storedTime(now);
    Transaction transaction(m_db);
    loadControllers(now);
    updateRandomFaults(now);
    for (const auto &c : m_controllers) {
        // A negative gap, where the clock went back, advances nothing.
        const double seconds =
            std::clamp(c->lastAdvance.msecsTo(now) / 1000.0, 0.0, MaxCatchUpSeconds);
        c->room.advance(seconds, now.time().hour());
        c->lastAdvance = now;
    }
    // Commands are applied after the advance and before the reports, so a set point or power
    // change is in place when this tick's readings are taken.
    applyCommands(nowText);
    for (const auto &c : m_controllers)
        report(*c, now, nowText);
    transaction.commit();
    // Read by updateRandomFaults to size the fault chance of the next tick.
    m_lastTick = now;
}

void DataServer::loadControllers(const QDateTime &now)
{
    // Mark and sweep: rows found below mark their controller, and unmarked ones are removed at the
    // end.
    for (const auto &c : m_controllers)
        c->seen = false;

    Statement registered(m_db, "SELECT ControllerID, SerialNo, ModelCODE, HighTemp, LowTemp "
                               "FROM ControllerInfo WHERE MasterID > 0 ORDER BY ControllerID");
    while (registered.step()) {
        const qint64 id = registered.integer(0);
        Controller *c = m_byId.value(id);
        if (!c) {
            const QString code = registered.text(2);
            const auto model = std::find_if(m_models.cbegin(), m_models.cend(),
                                            [&code](const auto &m) { return m.code == code; });
            // An unknown model code falls back to the first catalogue model. Only an empty
            // catalogue skips the controller, which is then tried again next tick.
            if (model == m_models.cend() && m_models.isEmpty())
                continue;
            c = &addController(id, registered.text(1).trimmed(),
                               model != m_models.cend() ? *model : m_models.first(),
                               registered.real(3), registered.real(4), now);
        }
        c->seen = true;
        // The operator may have changed the limits on the detail screen.
        c->high = registered.real(3);
        c->low = registered.real(4);
        c->room.setLimits(c->low, c->high);
    }

    // Controllers no longer registered with MasterID > 0 stop reporting. Their open Alarm rows are
    // left as they are.
    for (auto it = m_controllers.begin(); it != m_controllers.end();) {
        if ((*it)->seen) {
            ++it;
            continue;
        }
        logLine(QStringLiteral("controller %1 left the owner: no more reports").arg((*it)->serial));
        // The index entry is removed first, because erasing destroys the Controller that (*it)->id
        // reads.
        m_byId.remove((*it)->id);
        it = m_controllers.erase(it);
    }
}

DataServer::Controller &DataServer::addController(qint64 id, const QString &serial,
                                                  const ControllerModel &model, double high,
                                                  double low, const QDateTime &now)
{
    Statement state(m_db, "SELECT Temp, SetTemp, PowerState, CheckDate, Err, DefrostState, "
                          "DefrostMode FROM TempState WHERE ControllerID = ?1");
    state.bind(1, id);
    const bool known = state.step();
    const quint32 seed = quint32(qHash(serial)) ^ m_options.seed;

    std::unique_ptr<Controller> c;
    if (known) {
        // The constructor takes the set point before the temperature, hence column 1 before column
        // 0. A NULL PowerState counts as on.
        c = std::make_unique<Controller>(id, serial, model, state.real(1), state.real(0), seed);
        c->room.setPower(state.isNull(2) || state.integer(2) != 0);
        c->lastReport = data::parseDateTime(state.text(3));
        if (state.integer(5) != 0)
            c->room.startDefrost(state.integer(6) != 0);
        // Faults in progress when the data server stopped go on for a while.
        if (state.text(4) == QLatin1String("001")) {
            c->fault = FaultKind::Sensor;
            // The fault lasts 300 to 900 seconds from now.
            c->faultUntil =
                now.addSecs(qint64(std::uniform_real_distribution<double>(300, 900)(m_random)));
        }
    } else {
        // A controller just registered: a room at the temperature of the air, cooling down.
        const double setTemp = std::clamp(model.heats() ? 60.0 : 3.0, model.setLow, model.setHigh);
        c = std::make_unique<Controller>(id, serial, model, setTemp, 20.0, seed);
        logLine(QStringLiteral("controller %1 (%2) starts reporting").arg(serial, model.code));
    }
    c->high = high;
    c->low = low;
    c->room.setLimits(low, high);
    // Starting from the last report lets the first tick catch the room up over the downtime,
    // within MaxCatchUpSeconds.
    c->lastAdvance = c->lastReport.isValid() ? c->lastReport : now;

    // Carries the sample interval across restarts instead of writing a sample at once.
    Statement sample(m_db, "SELECT MAX(CheckDate) FROM TempCheck WHERE SerialNo = ?1");
    sample.bind(1, serial);
    if (sample.step() && !sample.isNull(0))
        c->lastSample = data::parseDateTime(sample.text(0));

    // A controller that had been silent well before the others when the data server stopped
    // stays silent a little longer.
    if (known && c->lastReport.isValid() && c->lastReport.secsTo(now) > 0) {
        Statement newest(m_db, "SELECT MAX(CheckDate) FROM TempState");
        if (newest.step()) {
            const QDateTime others = data::parseDateTime(newest.text(0));
            if (others.isValid() && c->lastReport.secsTo(others) > 10 * 60) {
                c->fault = FaultKind::Silent;
                c->faultUntil =
                    now.addSecs(qint64(std::uniform_real_distribution<double>(180, 480)(m_random)));
            }
        }
    }

    // The reference is taken before the move. The Controller itself stays in place, so this
    // reference and the m_byId pointer remain valid.
    Controller &ref = *c;
    m_byId.insert(id, c.get());
    m_controllers.push_back(std::move(c));
    return ref;
}

void DataServer::updateRandomFaults(const QDateTime &now)
{
    int active = 0;
    for (const auto &c : m_controllers) {
        if (c->fault != FaultKind::None && now >= c->faultUntil) {
            logLine(QStringLiteral("fault ended on %1: %2").arg(c->serial, faultName(c->fault)));
            c->fault = FaultKind::None;
        }
        if (c->fault != FaultKind::None)
            ++active;
    }

    if (m_options.randomFaults && !m_controllers.empty() && active < MaxRandomFaults) {
        // A fault starts on a controller about once an hour, whatever the tick length.
        const double tickMinutes =
            m_lastTick.isValid() ? std::clamp(m_lastTick.msecsTo(now) / 60000.0, 0.0, 1.0) : 0.0;
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        for (const auto &c : m_controllers) {
            // Only powered controllers without a fault qualify, and the cap is checked again as
            // faults start within this loop.
            if (c->fault != FaultKind::None || !c->room.power() || active >= MaxRandomFaults)
                continue;
            if (chance(m_random) >= tickMinutes / RandomFaultEveryMinutes)
                continue;
            static constexpr FaultKind Kinds[] = {FaultKind::Sensor, FaultKind::High,
                                                  FaultKind::Low, FaultKind::Silent};
            c->fault = Kinds[std::uniform_int_distribution<int>(0, 3)(m_random)];
            // Silence lasts 6 to 12 minutes, longer than the five-minute link threshold, so it can
            // open a Link alarm. Other faults last 1 to 5 minutes.
            const double minutes = c->fault == FaultKind::Silent ? 6.0 + 6.0 * chance(m_random)
                                                                 : 1.0 + 4.0 * chance(m_random);
            c->faultUntil = now.addSecs(qint64(minutes * 60));
            ++active;
            logLine(QStringLiteral("fault started on %1: %2 for %3 min")
                        .arg(c->serial, faultName(c->fault))
                        .arg(minutes, 0, 'f', 1));
        }
    }

    for (const auto &c : m_controllers) {
        FaultKind acting = c->fault;
        // A forced fault overrides the random one without clearing it. With several on one serial,
        // the last in the list wins.
        for (const ForcedFault &f : std::as_const(m_options.forced)) {
            if (f.serial == c->serial && f.activeAt(m_tick))
                acting = FaultKind(int(f.kind) + 1);
        }
        // Power changes only on entering or leaving Off, so a power command given during the fault
        // is not undone on each tick.
        if (acting == FaultKind::Off && c->acting != FaultKind::Off)
            c->room.setPower(false);
        else if (c->acting == FaultKind::Off && acting != FaultKind::Off)
            c->room.setPower(true);
        c->acting = acting;
        c->room.setSensorError(acting == FaultKind::Sensor);
        // The override is 1.5 past the limit, for example 6.5 with high 5, which lies beyond the
        // strict comparisons in AlarmConditions.
        c->room.setOverride(acting == FaultKind::High  ? std::optional(c->high + 1.5)
                            : acting == FaultKind::Low ? std::optional(c->low - 1.5)
                                                       : std::nullopt);
    }
}

void DataServer::applyCommands(const QString &nowText)
{
    Statement pending(m_db, "SELECT No, ControllerID, Command, SetTemp, PowerState, Defrost "
                            "FROM ControllerCommand WHERE DoneTime IS NULL ORDER BY No");
    Statement done(m_db, "UPDATE ControllerCommand SET DoneTime = ?2 WHERE No = ?1");
    while (pending.step()) {
        Controller *c = m_byId.value(pending.integer(1));
        // A silent controller gets its commands when it reports again.
        if (c && c->acting == FaultKind::Silent)
            continue;
        const QString command = pending.text(2);
        QString effect;
        if (!c) {
            effect = QStringLiteral("dropped: no such reporting controller");
        } else if (command == QLatin1String("T")) {
            c->room.setSetTemp(pending.real(3));
            effect = QStringLiteral("set point %1").arg(pending.real(3), 0, 'f', 1);
        } else if (command == QLatin1String("P")) {
            const bool power = pending.integer(4) != 0;
            const bool defrost = pending.integer(5) != 0;
            c->room.setPower(power);
            // Defrost starts only with power on and when not already running. A zero Defrost value
            // stops a running defrost whatever the power.
            if (power && defrost && !c->room.defrosting())
                c->room.startDefrost(true);
            else if (!defrost && c->room.defrosting())
                c->room.stopDefrost();
            effect = QStringLiteral("power %1, defrost %2")
                         .arg(power ? QStringLiteral("on") : QStringLiteral("off"),
                              c->room.defrosting() ? QStringLiteral("running")
                                                   : QStringLiteral("stopped"));
        } else {
            effect = QStringLiteral("dropped: unknown command ") + command;
        }
        // Every handled row, dropped ones included, gets a DoneTime so it is not read again.
        done.bind(1, pending.integer(0)).bind(2, nowText).run();
        logLine(QStringLiteral("command %1 for %2: %3")
                    .arg(pending.integer(0))
                    .arg(c ? c->serial : QString::number(pending.integer(1)), effect));
    }
}

void DataServer::report(Controller &c, const QDateTime &now, const QString &nowText)
{
    // A silent controller writes no state and keeps its lastReport. Its Link alarm opens once five
    // minutes have passed since that report, or at once if it never reported.
    if (c.acting == FaultKind::Silent) {
        const bool lost =
            !c.lastReport.isValid() || c.lastReport.secsTo(now) > qint64(LinkAlarmMinutes * 60);
        m_alarms.update(c.id, AlarmKind::Link, lost, nowText);
        return;
    }
    const Reading reading = c.room.reading();
    m_reports.writeState(c.id, c.serial, reading, nowText);
    // The interval is at least 1 ms, so a zero or negative interval samples on every tick; 5
    // minutes gives 300000 ms.
    const qint64 intervalMs = qMax<qint64>(1, qint64(m_options.intervalMinutes * 60000));
    if (!c.lastSample.isValid() || c.lastSample.msecsTo(now) >= intervalMs) {
        m_reports.writeSample(c.serial, reading, nowText);
        c.lastSample = now;
    }
    c.lastReport = now;
    // AlarmConditions::of leaves link false, so a controller that reports again closes any open
    // Link alarm.
    m_alarms.update(c.id, AlarmConditions::of(reading, c.low, c.high), nowText);
}

void DataServer::logLine(const QString &line)
{
    // Stamped with wall-clock time, not the simulated tick time.
    m_log << QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz")) << ' ' << line
          << Qt::endl;
}

} // namespace sim
