/*
 * Seeds one demo owner into an SQLite database inside a single transaction. DemoSeeder::seed first
 * checks the owner. It then inserts the administrator, staff and push-token rows and runs
 * ControllerSeeder once per controller. ControllerSeeder inserts the ControllerInfo row and steps
 * a ThermalModel through the history, handing every sample to the shared ReportWriter and
 * AlarmBook. Ended alarms then receive staff acknowledgements, and the transaction is committed
 * last.
 */
#include "DemoSeeder.h"

#include "AlarmBook.h"
#include "DemoFleet.h"
#include "ReportWriter.h"
#include "Statement.h"

#include "data/DatabaseError.h"

#include <QHash>
#include <cmath>
#include <random>
#include <sqlite3.h>

namespace sim {

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
constexpr qint64 DayMs = 24 * 60 * MinuteMs;

// Controllers of the demo page 1 that end the history in a fault, so the dashboard shows one of
// each at once: a sensor error, a temperature above its limit, one switched off, one silent.
constexpr int SensorErrorNow = 1;
constexpr int AboveLimitNow = 4;
constexpr int SwitchedOff = 7;
// These indices count from 0 across the whole owner, so with fewer than eleven controllers the
// later faults never appear.
constexpr int SilentNow = 10;

// Past episodes are picked by Episode(1 + int(uniform(0, 3))), which relies on Sensor, High and
// Low following None in this order.
enum class Episode { None, Sensor, High, Low };

// first..last is an inclusive range of sample numbers. The defaults (0, -1) form an empty span.
struct EpisodeSpan {
    qint64 first = 0; // sample numbers, last included
    qint64 last = -1;
    Episode kind = Episode::None;
};

class ControllerSeeder {
public:
    // The insert is prepared once and rebound for each controller. ?1 fills both SerialNo and
    // Serial, and AlarmX is always 0.
    ControllerSeeder(sqlite3 *db, ReportWriter &reports, AlarmBook &alarms)
        : m_insert(db, "INSERT INTO ControllerInfo(SerialNo, Serial, MasterID, ModelCODE, "
                       "ControllerName, TempName, SetTempName, In1, In2, In3, In4, In5, Out1, "
                       "Out2, Out3, Out4, Out5, HighTemp, LowTemp, Alarm, AlarmX, "
                       "WritingDateTime) VALUES(?1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                       "?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, 0, ?20)"),
          m_db(db), m_reports(reports), m_alarms(alarms)
    {
    }

    qint64 seed(qint64 masterId, int index, const ControllerModel &model,
                const SeedOptions &options, const QDateTime &now);

private:
    Statement m_insert;
    sqlite3 *m_db;
    ReportWriter &m_reports;
    AlarmBook &m_alarms;
};

// Returns the number of history samples written, lastSample + 1.
qint64 ControllerSeeder::seed(qint64 masterId, int index, const ControllerModel &model,
                              const SeedOptions &options, const QDateTime &now)
{
    const ControllerPlan plan = planController(masterId, index, model);
    // Registration lies days + 1 plus index % 20 days back, e.g. 30 days and index 25 give 36 days
    // before now.
    const QDateTime registered = now.addDays(-options.days - 1 - index % 20);
    m_insert.bind(1, plan.serial).bind(2, masterId).bind(3, model.code).bind(4, plan.name);
    m_insert.bind(5, plan.tempName).bind(6, plan.setTempName);
    for (int k = 0; k < 5; ++k) {
        m_insert.bind(7 + k, plan.inputNames.value(k));
        m_insert.bind(12 + k, plan.outputNames.value(k));
    }
    m_insert.bind(17, plan.high).bind(18, plan.low).bind(19, plan.alarm);
    m_insert.bind(20, storedTime(registered));
    m_insert.run();
    // The new row's rowid becomes the id used for alarms and the state row.
    const qint64 controllerId = sqlite3_last_insert_rowid(m_db);

    // One hash of the serial seeds both the episode randomness and the ThermalModel.
    const quint32 seed = quint32(qHash(plan.serial));
    std::mt19937 random(seed ^ 0x5EED);
    auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    ThermalModel room(model, plan.setTemp, plan.setTemp + 1.0, seed);
    room.setLimits(plan.low, plan.high);
    room.advance(6 * 3600.0, 12); // into its normal cycle before the first sample

    // At least one second per step; 5 minutes gives 300000 ms.
    const qint64 stepMs = qMax<qint64>(1000, qint64(options.intervalMinutes * MinuteMs));
    // Example: 30 days at 5 minutes gives 8640, so samples 0..8640 are written, 8641 rows.
    const qint64 samples = qint64(options.days) * DayMs / stepMs; // the last one is `now`
    // Chosen so that sample number `samples` falls exactly on now.
    const qint64 startMs = now.toMSecsSinceEpoch() - samples * stepMs;
    // Rounds up with a minimum of one sample: at 5-minute steps, 40 minutes is 8 samples and 7
    // minutes is 2.
    auto samplesOf = [stepMs](double minutes) {
        return qMax<qint64>(1, qint64(std::ceil(minutes * MinuteMs / stepMs)));
    };

    // Faults of the past: about one every three days, each ten minutes to an hour and a half.
    QList<EpisodeSpan> episodes;
    const int episodeCount = qMax(1, options.days / 3);
    // No episodes arise when samples is 0. Spans may overlap or run past the end of the history.
    for (int e = 0; e < episodeCount && samples > 0; ++e) {
        EpisodeSpan span;
        span.kind = Episode(1 + int(uniform(0.0, 3.0)));
        span.first = qint64(uniform(0.0, double(samples)));
        span.last = span.first + samplesOf(uniform(10.0, 90.0)) - 1;
        episodes.append(span);
    }
    // With these defaults no tail is left silent and the power is never switched off.
    qint64 lastSample = samples;
    qint64 offFrom = samples + 1;
    if (index == SensorErrorNow)
        episodes.append({samples - samplesOf(40) + 1, samples, Episode::Sensor});
    if (index == AboveLimitNow)
        episodes.append({samples - samplesOf(90) + 1, samples, Episode::High});
    if (index == SwitchedOff)
        offFrom = samples - samplesOf(180) + 1;
    if (index == SilentNow)
        lastSample = qMax<qint64>(0, samples - samplesOf(20));

    Reading reading;
    QString time;
    double drift = 0.0;
    for (qint64 k = 0; k <= lastSample; ++k) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(startMs + k * stepMs);
        // Sample 0 uses the warmed-up state as it is. Each later sample first advances one step,
        // using the hour of day of that sample.
        if (k > 0)
            room.advance(stepMs / 1000.0, at.time().hour());
        // Once switched off, the room stays off to the end.
        if (k == offFrom)
            room.setPower(false);
        Episode active = Episode::None;
        // Later spans in the list win, so the present-day faults appended last override
        // overlapping past episodes.
        for (const EpisodeSpan &span : std::as_const(episodes)) {
            if (k >= span.first && k <= span.last)
                active = span.kind;
        }
        // Inside an episode, drift is a random walk bounded to 0..3 and pushes the override
        // further past the limit, e.g. high 8 with drift 1.2 gives 10.2. Outside an episode it
        // resets to 0.
        drift = active == Episode::None ? 0.0 : qBound(0.0, drift + uniform(-0.3, 0.4), 3.0);
        room.setSensorError(active == Episode::Sensor);
        room.setOverride(active == Episode::High  ? std::optional(plan.high + 1.0 + drift)
                         : active == Episode::Low ? std::optional(plan.low - 1.0 - drift)
                                                  : std::nullopt);
        reading = room.reading();
        time = storedTime(at);
        m_reports.writeSample(plan.serial, reading, time);
        // Each sample reaches the alarm book with conditions derived from the plan's limits,
        // stamped with the same time text as the report row.
        m_alarms.update(controllerId, AlarmConditions::of(reading, plan.low, plan.high), time);
    }
    // The loop runs at least once, so reading and time always hold the last written sample, which
    // lies before now for the silent controller.
    m_reports.writeState(controllerId, plan.serial, reading, time);
    if (lastSample < samples) {
        // The data server notices a silent controller after five minutes.
        const qint64 noticed = startMs + lastSample * stepMs + 5 * MinuteMs;
        // The link alarm is skipped when the notice would fall after now, as can happen when a
        // very short history clips lastSample to 0.
        if (noticed <= now.toMSecsSinceEpoch())
            m_alarms.update(controllerId, AlarmKind::Link, true,
                            storedTime(QDateTime::fromMSecsSinceEpoch(noticed)));
    }
    return (lastSample + 1);
}

} // namespace

DemoSeeder::DemoSeeder(sqlite3 *db, QTextStream &log) : m_db(db), m_log(log) {}

// True only for an administrator row with this sign-in ID.
bool DemoSeeder::ownerExists(const QString &owner)
{
    Statement account(m_db, "SELECT 1 FROM MasterUser WHERE LoginID = ?1 AND Position = ?2");
    account.bind(1, owner).bind(2, QStringLiteral("관리자"));
    return account.step();
}

SeedResult DemoSeeder::seed(const SeedOptions &options)
{
    QDateTime now = options.now.isValid() ? options.now : QDateTime::currentDateTime();
    // Dropping the milliseconds makes every stored time end in ".000" and keeps nowText equal to
    // the last sample's time.
    now = now.addMSecs(-now.time().msec());
    const QString nowText = storedTime(now);
    SeedResult result;

    Statement account(m_db, "SELECT MasterID, Position FROM MasterUser WHERE LoginID = ?1");
    account.bind(1, options.owner);
    // An existing administrator means nothing is written and created stays false. The same ID on a
    // staff account is an error instead.
    if (account.step()) {
        if (account.text(1) != QStringLiteral("관리자"))
            throw data::DatabaseError(
                QStringLiteral("the sign-in ID %1 belongs to a staff account").arg(options.owner));
        result.masterId = account.integer(0);
        m_log << "owner " << options.owner << " exists (MasterID " << result.masterId
              << "): nothing to do" << Qt::endl;
        return result;
    }
    // Resets the statement so it can be reused for the staff lookup below.
    account.reset();

    const QList<ControllerModel> models = loadModels(m_db);
    if (models.isEmpty())
        throw data::DatabaseError(QStringLiteral("the model catalogue is empty"));

    // Every insert below runs inside this transaction, which is committed only after the
    // acknowledgements.
    Transaction transaction(m_db);
    Statement addUser(m_db, "INSERT INTO MasterUser(MasterID, LoginID, Password, Name, Position, "
                            "IsUsable, WritingDateTime, ModifiedDateTime) "
                            "VALUES(?1, ?2, ?2, ?3, ?4, ?5, ?6, ?6)");
    const QString created = storedTime(now.addDays(-options.days - 30));
    addUser.bind(1, 0).bind(2, options.owner).bind(3, QStringLiteral("데모냉장 주식회사"));
    // ?2 fills both LoginID and Password. MasterID starts as 0 and is replaced next by the new
    // UserID, making the administrator its own master.
    addUser.bind(4, QStringLiteral("관리자")).bind(5, 1).bind(6, created).run();
    result.masterId = sqlite3_last_insert_rowid(m_db);
    Statement setMaster(m_db, "UPDATE MasterUser SET MasterID = UserID WHERE UserID = ?1");
    setMaster.bind(1, result.masterId).run();

    // The staff account: "staff1" for the demo owner, "<owner>.staff1" for any other one.
    const QString staff = options.owner == QLatin1String("demo")
                              ? QStringLiteral("staff1")
                              : options.owner + QStringLiteral(".staff1");
    // The lookup covers sign-in IDs of any owner, so a taken staff ID means no staff row for this
    // owner.
    account.bind(1, staff);
    const bool staffTaken = account.step();
    account.reset();
    if (!staffTaken) {
        // The staff row belongs to the new MasterID and is written with IsUsable 0.
        addUser.bind(1, result.masterId).bind(2, staff).bind(3, QStringLiteral("김현장"));
        addUser.bind(4, QStringLiteral("직원")).bind(5, 0).bind(6, created).run();
    }

    Statement addToken(
        m_db, "INSERT INTO tb_user_info(user_id, push_token, reg_date) VALUES(?1, ?2, ?3)");
    addToken.bind(1, options.owner)
        .bind(2, QStringLiteral("demo-push-token-") + options.owner)
        .bind(3, storedTime(now.addDays(-1)))
        .run();

    ReportWriter reports(m_db);
    AlarmBook alarms(m_db);
    // Only openings are counted, so result.alarms counts alarms opened during the history, ended
    // or not.
    alarms.onChange = [&result](qint64, AlarmKind, bool opened) {
        if (opened)
            ++result.alarms;
    };
    ControllerSeeder controllers(m_db, reports, alarms);
    // Controller i uses models[i % count], so models repeat in turn.
    for (int i = 0; i < options.controllers; ++i)
        result.historyRows +=
            controllers.seed(result.masterId, i, models[i % models.size()], options, now);

    // The history's ended alarms were seen to: two of every three carry the staff member's
    // acknowledgement at their end, so the alarm list shows who did what; the active alarms wait
    // for the operator's acknowledgement.
    Statement acknowledge(
        m_db, "INSERT INTO AlarmAck(AlarmNo, ControllerID, UserID, LoginID, UserName, AckTime, "
              "ReasonCode, Comment) "
              "SELECT A.No, A.ControllerID, U.UserID, U.LoginID, U.Name, A.EndTime, 1 + A.No % 5, "
              "CASE A.No % 5 WHEN 0 THEN '제상 운전 중(정상)' WHEN 1 THEN '문 열림 - 닫음 조치' "
              "WHEN 2 THEN '상품 입고·진열 작업 중' WHEN 3 THEN '설비 점검·수리 요청' "
              "ELSE '온도 센서 점검' END "
              "FROM Alarm AS A JOIN ControllerInfo AS C ON A.ControllerID = C.ControllerID "
              "JOIN MasterUser AS U ON U.MasterID = C.MasterID AND U.Position = '직원' "
              "WHERE C.MasterID = ?1 AND IFNULL(A.EndTime, '') <> '' AND A.No % 3 <> 0");
    // Selects ended alarms whose No is not a multiple of 3. Reason code 1 + No % 5 pairs with the
    // CASE comment, e.g. No 7 gives code 3 with the No % 5 == 2 text. Without a staff row for this
    // owner, no acknowledgements are written.
    acknowledge.bind(1, qint64(result.masterId)).run();

    transaction.commit();
    // Set only after the commit succeeded.
    result.created = true;
    m_log << "owner " << options.owner << " created (MasterID " << result.masterId
          << "): " << options.controllers << " controllers, " << result.historyRows
          << " history rows, " << result.alarms << " alarms (" << alarms.openCount()
          << " active) up to " << nowText << Qt::endl;
    return result;
}

} // namespace sim
