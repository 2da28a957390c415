/*
 * Runs the console's stored-procedure calls (usp_User, usp_Temp, usp_Controller, usp_Alarm,
 * usp_Audit) on the embedded SQLite file by turning each into SQL statements run through
 * EmbeddedBackend. EmbeddedProcedures::call first resolves the call's arguments into an Arguments
 * object, then picks a handler by procedure name and by the trimmed, upper-cased Option argument.
 * Handlers that read before they write, or write more than one statement, do so inside a
 * WriteTransaction, so the read and the writes happen under one write lock. Handlers return a
 * ResultSet only where the procedure yields rows, otherwise nullptr. Unknown procedures and
 * options throw DatabaseError; refusals meant for the operator carry FailureKind::Refused and
 * operator text.
 */
#include "data/EmbeddedProcedures.h"

#include "data/AuditTrail.h"
#include "data/DatabaseError.h"
#include "data/EmbeddedBackend.h"
#include "data/ResultSet.h"

#include <sqlite3.h>

namespace data {

namespace {

// The arguments of a call, resolved to values: named ones by name, positional ones as
// "Option" (the first) and "#2", "#3", ...
class Arguments {
public:
    // Names every argument: a named one keeps its name, an unnamed one is named by its position,
    // which counts named arguments too. Example: ('A', Page = 2, 5) gives "Option", "Page", "#3".
    Arguments(const ProcedureCall &call, const Parameters &params)
    {
        int position = 0;
        for (const ProcedureArgument &a : call.arguments) {
            ++position;
            QString name = a.name;
            if (name.isEmpty())
                name = position == 1 ? QStringLiteral("Option")
                                     : QLatin1Char('#') + QString::number(position);
            // A literal is used as it stands; an argument that refers to a parameter takes the
            // parameter's value instead.
            QVariant value = a.literal;
            if (!a.parameter.isEmpty()) {
                // Starts from null, so a reference to a parameter that was not passed gives a null
                // value; when several parameters match case-insensitively, the last one wins.
                value = QVariant();
                for (const auto &[param, v] : params)
                    if (param.compare(a.parameter, Qt::CaseInsensitive) == 0)
                        value = v;
            }
            // Duplicate names are kept in call order; value() returns the first of them.
            m_values.emplace_back(name, value);
        }
    }

    // Linear, case-insensitive search. A missing name gives a null QVariant, which text() turns
    // into an empty string and integer() into 0, so absent numeric arguments read as 0.
    QVariant value(const QString &name) const
    {
        for (const auto &[n, v] : m_values)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    }
    QString text(const QString &name) const { return value(name).toString(); }
    qint64 integer(const QString &name) const { return value(name).toLongLong(); }

    // The named values as SQL parameters.
    const Parameters &parameters() const { return m_values; }

private:
    // Name/value pairs in argument order, also handed whole to backend.execute, so SQL can bind
    // :LoginID, :Password and the like directly by argument name.
    Parameters m_values;
};

// The option in the message is already trimmed and upper-cased by the caller.
DatabaseError badOption(const QString &procedure, const QString &option)
{
    return DatabaseError(procedure + QStringLiteral(": unknown option '") + option +
                         QStringLiteral("'."));
}

// First column of the first row, or a null value.
QVariant scalar(EmbeddedBackend &backend, const QString &sql, const Parameters &params)
{
    // Both a statement without a result set and an empty result give null, so callers can test for
    // a row's existence with isNull().
    const std::unique_ptr<ResultSet> rows = backend.execute(sql, params, false);
    if (!rows || rows->eof())
        return {};
    // A SQL NULL in the first column also gives null, which is why existence queries select a
    // constant or wrap the column in IFNULL.
    if (rows->isNull(0))
        return {};
    // Returned as text; callers convert it. Example: IFNULL(MasterID, -1) on an unowned row comes
    // back as "-1", and toLongLong() turns it into -1.
    return rows->text(0);
}

// ---- usp_User --------------------------------------------------------------------------------

std::unique_ptr<ResultSet> userProcedure(EmbeddedBackend &backend, const Arguments &args, bool lazy)
{
    // Only two options: O looks an account up, E creates one.
    const QString option = args.text(QStringLiteral("Option")).trimmed().toUpper();
    // The lookup compares sign-in IDs by Unicode case folding and passes lazy on, so the caller
    // reads the rows.
    if (option == u"O")
        return backend.execute(QStringLiteral("SELECT * FROM MasterUser WHERE LoginID = :LoginID "
                                              "COLLATE TARVINE_CI ORDER BY UserID"),
                               args.parameters(), lazy);
    if (option != u"E")
        throw badOption(QStringLiteral("usp_User"), option);

    // The check uses a trimmed copy, but the stored LoginID is the untrimmed argument, because the
    // insert binds args.parameters().
    const QString loginId = args.text(QStringLiteral("LoginID"));
    if (loginId.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("usp_User: LoginID is empty."), FailureKind::Refused)
            .withOperatorText(QStringLiteral("아이디가 입력되지 않았습니다"));
    // The transaction takes the write lock before the existence check, so another console cannot
    // insert the same ID between the check and the insert. The check also lets the operator see a
    // message instead of a unique-index failure.
    WriteTransaction transaction(backend.handle());
    if (!scalar(backend,
                QStringLiteral("SELECT 1 FROM MasterUser WHERE LoginID = :LoginID "
                               "COLLATE TARVINE_CI"),
                args.parameters())
             .isNull())
        throw DatabaseError(QStringLiteral("usp_User: LoginID exists."), FailureKind::Refused)
            .withOperatorText(QStringLiteral("이미 존재하는 아이디입니다"));
    // MasterID 0 is a placeholder until the next statement sets it; the account starts usable, and
    // its creation time is the server clock.
    backend.execute(QStringLiteral("INSERT INTO MasterUser(MasterID, LoginID, Password, Name, "
                                   "Position, IsUsable, WritingDateTime) VALUES(0, :LoginID, "
                                   ":Password, :Name, :Position, 1, GETDATE())"),
                    args.parameters(), false);
    // A new account made here is an owner's administrator: its own owner.
    backend.execute(QStringLiteral("UPDATE MasterUser SET MasterID = UserID "
                                   "WHERE UserID = last_insert_rowid()"),
                    {}, false);
    // The insert and the owner update commit together, so no account is ever seen with the
    // placeholder owner.
    transaction.commit();
    return nullptr;
}

// ---- usp_Temp --------------------------------------------------------------------------------

// The page's controller keys are taken from the owner index first, so the rows of earlier pages
// are skipped without being joined; only the page's own rows meet the model and the latest state.
const char *const PageSql = R"SQL(
SELECT C.ControllerID,
       IFNULL(C.ControllerName, '') AS ControllerName,
       IFNULL(M.Name, '') AS ControllerModel,
       IFNULL(C.Serial, C.SerialNo) AS Serial,
       C.WritingDateTime AS WDT,
       C.TempName, C.SetTempName,
       C.In1, C.In2, C.In3, C.In4, C.In5,
       CASE WHEN IFNULL(C.Out1, '') = '' THEN M.K1Name ELSE C.Out1 END AS Out1,
       CASE WHEN IFNULL(C.Out2, '') = '' THEN M.K2Name ELSE C.Out2 END AS Out2,
       CASE WHEN IFNULL(C.Out3, '') = '' THEN M.K3Name ELSE C.Out3 END AS Out3,
       CASE WHEN IFNULL(C.Out4, '') = '' THEN M.K4Name ELSE C.Out4 END AS Out4,
       CASE WHEN IFNULL(C.Out5, '') = '' THEN M.K5Name ELSE C.Out5 END AS Out5,
       IFNULL(M.InCount, 0) AS InCount,
       IFNULL(M.OutCount, 0) AS OutCount,
       S.DIn1, S.DIn2, S.DIn3, S.DIn4, S.DIn5,
       S.DOut1, S.DOut2, S.DOut3, S.DOut4, S.DOut5,
       M.K1Color2, M.K2Color2, M.K3Color2, M.K4Color2, M.K5Color2,
       M.K1Index, M.K2Index, M.K3Index, M.K4Index, M.K5Index,
       S.CheckDate, S.Temp, S.SetTemp,
       C.HighTemp, C.LowTemp,
       S.DefrostMode, S.DefrostState, S.PowerState,
       C.Alarm,
       S.Err
  FROM ControllerInfo AS C
  LEFT JOIN Model AS M ON M.Code = C.ModelCODE
  LEFT JOIN TempState AS S
         ON S.No = (SELECT MAX(T.No) FROM TempState AS T WHERE T.SerialNo = C.SerialNo)
 WHERE C.ControllerID IN (SELECT ControllerID FROM ControllerInfo
                           WHERE MasterID = :MasterID AND MasterID <> -1
                           ORDER BY ControllerID
                           LIMIT :PageSize OFFSET :Skip)
 ORDER BY C.ControllerID
)SQL";

// Returns one page of the owner's controllers with their model and latest state. Only option A
// exists.
std::unique_ptr<ResultSet> tempProcedure(EmbeddedBackend &backend, const Arguments &args, bool lazy)
{
    const QString option = args.text(QStringLiteral("Option")).trimmed().toUpper();
    if (option != u"A")
        throw badOption(QStringLiteral("usp_Temp"), option);
    // Page numbers below 1 count as 1, and negative sizes as 0; a size of 0 gives LIMIT 0, which
    // is an empty page.
    const qint64 page = qMax<qint64>(1, args.integer(QStringLiteral("Page")));
    const qint64 size = qMax<qint64>(0, args.integer(QStringLiteral("PAGE_SIZE")));
    // Skip is the number of the owner's controllers on earlier pages. Example: Page 3 with
    // PAGE_SIZE 20 gives Skip 40, so the rows are the 41st to the 60th ControllerIDs. MasterID is
    // passed as given, and the query itself excludes -1.
    const Parameters params = {{QStringLiteral("MasterID"), args.value(QStringLiteral("MasterID"))},
                               {QStringLiteral("PageSize"), size},
                               {QStringLiteral("Skip"), (page - 1) * size}};
    return backend.execute(QString::fromUtf8(PageSql), params, lazy);
}

// ---- usp_Controller --------------------------------------------------------------------------

std::unique_ptr<ResultSet> queueCommand(EmbeddedBackend &backend, const Arguments &args,
                                        const QString &command)
{
    // IFNULL makes a controller with a NULL SerialNo yield '', so only a ControllerID that does
    // not exist yields null here.
    const QVariant controller = args.value(QStringLiteral("ControllerID"));
    const QVariant serial = scalar(backend,
                                   QStringLiteral("SELECT IFNULL(SerialNo, '') FROM ControllerInfo "
                                                  "WHERE ControllerID = :ControllerID"),
                                   {{QStringLiteral("ControllerID"), controller}});
    if (serial.isNull())
        throw DatabaseError(QStringLiteral("usp_Controller: no controller with ControllerID ") +
                            controller.toString() + QLatin1Char('.'));
    // With @MasterID the command is only for a controller of that owner.
    const QVariant master = args.value(QStringLiteral("MasterID"));
    // The ownership check runs only when the call passes MasterID; a call without it queues for
    // any existing controller.
    if (!master.isNull() &&
        scalar(backend,
               QStringLiteral("SELECT 1 FROM ControllerInfo WHERE ControllerID = :ControllerID "
                              "AND MasterID = :MasterID AND MasterID <> -1"),
               {{QStringLiteral("ControllerID"), controller},
                {QStringLiteral("MasterID"), master.toLongLong()}})
            .isNull())
        throw DatabaseError(QStringLiteral("usp_Controller: controller ") + controller.toString() +
                                QStringLiteral(" is not the owner's."),
                            FailureKind::Refused)
            .withOperatorText(QStringLiteral("다른 곳에서 등록 삭제된 단말기입니다."));
    // SerialNo records the controller's serial at queueing time, so a later change of
    // ControllerInfo does not redirect a queued row.
    Parameters params = {{QStringLiteral("ControllerID"), controller},
                         {QStringLiteral("SerialNo"), serial},
                         {QStringLiteral("Command"), command}};
    if (command == u"T") {
        params.emplace_back(QStringLiteral("SetTemp"),
                            args.value(QStringLiteral("SetTemp")).toDouble());
    } else {
        params.emplace_back(QStringLiteral("PowerState"),
                            args.value(QStringLiteral("PowerState")).toBool());
        params.emplace_back(QStringLiteral("Defrost"),
                            args.value(QStringLiteral("Defrost")).toBool());
    }
    // The command letter is the option itself, and RequestTime is GETDATE(); DoneTime is left for
    // the consumer to set.
    backend.execute(QStringLiteral("INSERT INTO ControllerCommand(ControllerID, SerialNo, Command, "
                                   "SetTemp, PowerState, Defrost, RequestTime) VALUES("
                                   ":ControllerID, :SerialNo, :Command, :SetTemp, :PowerState, "
                                   ":Defrost, GETDATE())"),
                    params, false);
    return nullptr;
}

std::unique_ptr<ResultSet> registerController(EmbeddedBackend &backend, const Arguments &args)
{
    const QVariant master = args.value(QStringLiteral("MasterID"));
    // The serial is trimmed before every check, so padded input matches the stored form.
    const QString serial = args.text(QStringLiteral("Serial")).trimmed();
    if (serial.isEmpty())
        throw DatabaseError(QStringLiteral("usp_Controller: the serial number is empty."));
    // A missing MasterID reads as 0 and is rejected along with negative IDs.
    if (master.toLongLong() <= 0)
        throw DatabaseError(QStringLiteral("usp_Controller: invalid MasterID ") +
                            master.toString() + QLatin1Char('.'));

    const Parameters params = {
        {QStringLiteral("MasterID"), master.toLongLong()},
        {QStringLiteral("Serial"), serial},
        {QStringLiteral("Model"), QString::fromLatin1(EmbeddedDatabase::DefaultModelCode)}};
    // Holds the write lock from the ownership read to the insert or update, so two consoles cannot
    // both claim a serial that looks free.
    WriteTransaction transaction(backend.handle());
    // IFNULL turns a found row without an owner into -1, so null means only "serial not present".
    // ORDER BY ControllerID LIMIT 1 takes the earliest row when a serial appears more than once.
    const QVariant owner = scalar(
        backend,
        QStringLiteral("SELECT IFNULL(MasterID, -1) FROM ControllerInfo WHERE SerialNo = :Serial "
                       "ORDER BY ControllerID LIMIT 1"),
        params);
    if (owner.isNull()) {
        // A serial number the database has not seen yet: the controller joins with the default
        // model; the data server fills in its state when it reports.
        backend.execute(QStringLiteral("INSERT INTO ControllerInfo(SerialNo, Serial, MasterID, "
                                       "ModelCODE, WritingDateTime) VALUES(:Serial, :Serial, "
                                       ":MasterID, :Model, substr(GETDATE(), 1, 19) || '.000')"),
                        params, false);
    } else {
        // An owner of 0 or less (unowned, -1) or the same owner lets the call claim or re-claim
        // the controller; only a different positive owner is refused.
        const qint64 current = owner.toLongLong();
        if (current > 0 && current != master.toLongLong())
            throw DatabaseError(QStringLiteral("usp_Controller: registered to another owner: ") +
                                    serial,
                                FailureKind::Refused)
                .withOperatorText(QStringLiteral("이미 다른 계정에 등록된 온도컨트롤러입니다 : ") +
                                  serial);
        // Updates every row with that serial, not just the one that was read.
        backend.execute(QStringLiteral("UPDATE ControllerInfo SET MasterID = :MasterID "
                                       "WHERE SerialNo = :Serial"),
                        params, false);
    }
    transaction.commit();
    return nullptr;
}

// T and P queue a command for the data server; F registers a controller by serial number.
std::unique_ptr<ResultSet> controllerProcedure(EmbeddedBackend &backend, const Arguments &args)
{
    const QString option = args.text(QStringLiteral("Option")).trimmed().toUpper();
    if (option == u"T" || option == u"P")
        return queueCommand(backend, args, option);
    if (option == u"F")
        return registerController(backend, args);
    throw badOption(QStringLiteral("usp_Controller"), option);
}

// ---- usp_Alarm -------------------------------------------------------------------------------

// The alarms an acknowledgement names, among those joined as A (Alarm) and C (ControllerInfo):
// one record (@AlarmNo), or with @AlarmNo 0 every active record of @ControllerID; always only
// alarms of the owner's shown controllers.
const char *const AckedAlarms = "C.MasterID = :MasterID AND (A.No = :AlarmNo OR (:AlarmNo = 0 AND "
                                "A.ControllerID = :ControllerID AND IFNULL(A.EndTime, '') = '')) ";

// Writes one AlarmAck row for each named alarm not yet acknowledged, then returns one row: how
// many this call wrote, and who acknowledged last and when.
std::unique_ptr<ResultSet> acknowledgeAlarms(EmbeddedBackend &backend, const Arguments &args)
{
    // The comment is required and is stored trimmed.
    const QString comment = args.text(QStringLiteral("Comment")).trimmed();
    if (comment.isEmpty())
        throw DatabaseError(QStringLiteral("usp_Alarm: the comment is empty."),
                            FailureKind::Refused);
    // Every numeric argument is read as an integer, so a missing AlarmNo is 0, which selects every
    // active record of ControllerID. Example: AlarmNo 0 with ControllerID 7 acknowledges each
    // controller-7 alarm whose EndTime is NULL or ''.
    Parameters params = {
        {QStringLiteral("MasterID"), args.integer(QStringLiteral("MasterID"))},
        {QStringLiteral("UserID"), args.integer(QStringLiteral("UserID"))},
        {QStringLiteral("ControllerID"), args.integer(QStringLiteral("ControllerID"))},
        {QStringLiteral("AlarmNo"), args.integer(QStringLiteral("AlarmNo"))},
        {QStringLiteral("ReasonCode"), args.integer(QStringLiteral("ReasonCode"))},
        {QStringLiteral("Comment"), comment}};
    // The acknowledging account must belong to the owner. The unique AlarmNo drops a row that
    // another console wrote in between; the NOT EXISTS keeps the count of written rows honest.
    backend.execute(QStringLiteral("INSERT INTO AlarmAck(AlarmNo, ControllerID, UserID, LoginID, "
                                   "UserName, AckTime, ReasonCode, Comment) "
                                   "SELECT A.No, A.ControllerID, U.UserID, U.LoginID, U.Name, "
                                   "GETDATE(), :ReasonCode, :Comment "
                                   "FROM Alarm AS A "
                                   "JOIN ControllerInfo AS C ON A.ControllerID = C.ControllerID "
                                   "JOIN MasterUser AS U ON U.UserID = :UserID "
                                   "AND U.MasterID = C.MasterID WHERE ") +
                        QLatin1StringView(AckedAlarms) +
                        QStringLiteral("AND NOT EXISTS (SELECT 1 FROM AlarmAck AS K WHERE "
                                       "K.AlarmNo = A.No) ORDER BY A.No"),
                    params, false);
    // sqlite3_changes counts the rows of the last statement, the INSERT...SELECT, so it must be
    // read before any other statement runs. The following SELECT starts from (SELECT 1) LEFT JOIN,
    // so it always yields exactly one row: AckName and AckTime are null when none of the named
    // alarms has an acknowledgement.
    params.emplace_back(QStringLiteral("Written"), sqlite3_changes(backend.handle()));
    // Who acknowledged last among the named alarms: the first console's name when this one wrote
    // nothing.
    return backend.execute(
        QStringLiteral("SELECT :Written AS Written, K.UserName AS AckName, K.AckTime AS AckTime "
                       "FROM (SELECT 1) AS One LEFT JOIN (SELECT K.UserName, K.AckTime "
                       "FROM AlarmAck AS K JOIN Alarm AS A ON A.No = K.AlarmNo "
                       "JOIN ControllerInfo AS C ON A.ControllerID = C.ControllerID WHERE ") +
            QLatin1StringView(AckedAlarms) +
            QStringLiteral("ORDER BY K.AckTime DESC, K.No DESC LIMIT 1) AS K"),
        params, false);
}

// Upserts the owner's single AlarmSetting row. A missing Minutes reads as 0, which turns
// escalation off.
std::unique_ptr<ResultSet> storeEscalation(EmbeddedBackend &backend, const Arguments &args)
{
    backend.execute(QStringLiteral("INSERT INTO AlarmSetting(MasterID, UnackMinutes) "
                                   "VALUES(:MasterID, :Minutes) ON CONFLICT(MasterID) DO UPDATE "
                                   "SET UnackMinutes = excluded.UnackMinutes"),
                    {{QStringLiteral("MasterID"), args.integer(QStringLiteral("MasterID"))},
                     {QStringLiteral("Minutes"), args.integer(QStringLiteral("Minutes"))}},
                    false);
    return nullptr;
}

// Pushes every active alarm of the owner left unacknowledged for the owner's set minutes, once
// per alarm: the unique AlarmNo of AlarmEscalation decides which call writes an alarm's row, and
// only the rows this call claimed are pushed.
std::unique_ptr<ResultSet> escalateAlarms(EmbeddedBackend &backend, const Arguments &args)
{
    // With no setting row, scalar gives null and toLongLong() gives 0, so nothing is escalated.
    const qint64 master = args.integer(QStringLiteral("MasterID"));
    const qint64 minutes =
        scalar(backend,
               QStringLiteral("SELECT UnackMinutes FROM AlarmSetting WHERE MasterID = :MasterID"),
               {{QStringLiteral("MasterID"), master}})
            .toLongLong();
    // Days converts the minutes for tsql_adddays. Example: 30 minutes gives 30 / 1440 ≈ 0.0208
    // days, so alarms that started at least 30 minutes before GETDATE() qualify. Claim is the
    // caller's tag for the rows of this call.
    Parameters params = {{QStringLiteral("MasterID"), master},
                         {QStringLiteral("Minutes"), minutes},
                         {QStringLiteral("Days"), double(minutes) / 1440.0},
                         {QStringLiteral("Token"), args.text(QStringLiteral("Token"))},
                         {QStringLiteral("Claim"), args.text(QStringLiteral("Claim"))}};
    // Stays 0 when escalation is off; the result row is returned in either case.
    int queued = 0;
    if (minutes > 0) {
        // Both inserts commit together, so an alarm is never marked escalated without its push
        // row, nor pushed without its mark.
        WriteTransaction transaction(backend.handle());
        // Picks active, unacknowledged alarms of the owner that are old enough and not yet
        // escalated, and marks each with this call's Claim.
        backend.execute(
            QStringLiteral("INSERT INTO AlarmEscalation(AlarmNo, MasterID, EscalateTime, Claim) "
                           "SELECT A.No, :MasterID, GETDATE(), :Claim FROM Alarm AS A "
                           "JOIN ControllerInfo AS C ON A.ControllerID = C.ControllerID "
                           "WHERE C.MasterID = :MasterID "
                           "AND (A.EndTime IS NULL OR A.EndTime = '') "
                           "AND A.StartTime <= tsql_adddays(GETDATE(), -:Days) "
                           "AND NOT EXISTS (SELECT 1 FROM AlarmAck AS K WHERE K.AlarmNo = A.No) "
                           "AND NOT EXISTS (SELECT 1 FROM AlarmEscalation AS E "
                           "WHERE E.AlarmNo = A.No) ORDER BY A.No"),
            params, false);
        // One PushData row for each escalated row carrying this call's Claim, all to the single
        // Token given; the title uses the controller's name, or a fixed word when that name is
        // empty.
        backend.execute(
            QStringLiteral("INSERT INTO PushData(Token, Title, Msg, InsertTime) "
                           "SELECT :Token, '[경보 미확인] ' || CASE WHEN IFNULL(C.ControllerName, "
                           "'') = '' THEN '단말기' ELSE C.ControllerName END, "
                           "IFNULL(A.ErrCode, '') || ' 경보가 ' || :Minutes || "
                           "'분 동안 확인되지 않았습니다.', GETDATE() "
                           "FROM AlarmEscalation AS E JOIN Alarm AS A ON A.No = E.AlarmNo "
                           "JOIN ControllerInfo AS C ON A.ControllerID = C.ControllerID "
                           "WHERE E.Claim = :Claim ORDER BY E.AlarmNo"),
            params, false);
        // Read right after the PushData insert, so it counts the pushes queued, not the escalation
        // rows.
        queued = sqlite3_changes(backend.handle());
        transaction.commit();
    }
    params.emplace_back(QStringLiteral("Queued"), queued);
    return backend.execute(QStringLiteral("SELECT :Queued AS Queued"), params, false);
}

// K acknowledges, E escalates, S stores the escalation minutes.
std::unique_ptr<ResultSet> alarmProcedure(EmbeddedBackend &backend, const Arguments &args)
{
    const QString option = args.text(QStringLiteral("Option")).trimmed().toUpper();
    if (option == u"K")
        return acknowledgeAlarms(backend, args);
    if (option == u"E")
        return escalateAlarms(backend, args);
    if (option == u"S")
        return storeEscalation(backend, args);
    throw badOption(QStringLiteral("usp_Alarm"), option);
}

// ---- usp_Audit -------------------------------------------------------------------------------

// Appends one row to the owner's chain. The owner's last hash is read inside the write
// transaction, which holds the database's write lock, so two consoles never chain to the same
// row. A change of a controller that is not (or no longer) the owner's writes nothing, like the
// change it records.
std::unique_ptr<ResultSet> auditProcedure(EmbeddedBackend &backend, const Arguments &args)
{
    // Text fields are cut to their maximum lengths before hashing, so the stored values are
    // exactly the ones hashed.
    audit::ChainFields row;
    row.masterId = qint32(args.integer(QStringLiteral("MasterID")));
    row.userId = qint32(args.integer(QStringLiteral("UserID")));
    row.loginId = args.text(QStringLiteral("LoginID")).left(audit::LoginIdMaxLength);
    row.pcName = args.text(QStringLiteral("PCName")).left(audit::PcNameMaxLength);
    // The action is trimmed, and an empty one is an error rather than a refusal.
    row.action = args.text(QStringLiteral("Action")).trimmed();
    row.target = args.text(QStringLiteral("Target")).left(audit::ValueMaxLength);
    row.oldValue = args.text(QStringLiteral("OldValue")).left(audit::ValueMaxLength);
    row.newValue = args.text(QStringLiteral("NewValue")).left(audit::ValueMaxLength);
    if (row.action.isEmpty())
        throw DatabaseError(QStringLiteral("usp_Audit: the action is empty."));
    const Parameters owner = {{QStringLiteral("MasterID"), row.masterId}};
    // The controller check runs before the transaction; when it fails the call returns without
    // writing or throwing.
    const QVariant controller = args.value(QStringLiteral("ControllerID"));
    if (!controller.isNull()) {
        row.controllerId = qint32(controller.toLongLong());
        if (scalar(backend,
                   QStringLiteral("SELECT 1 FROM ControllerInfo WHERE ControllerID = :ControllerID "
                                  "AND MasterID = :MasterID AND MasterID <> -1"),
                   {{QStringLiteral("ControllerID"), *row.controllerId},
                    {QStringLiteral("MasterID"), row.masterId}})
                .isNull())
            return nullptr;
    }

    // The last hash is read after the write lock is taken, so a concurrent append cannot slip
    // between the read and the insert.
    WriteTransaction transaction(backend.handle());
    const QVariant last = scalar(backend,
                                 QStringLiteral("SELECT RowHash FROM AuditLog WHERE MasterID = "
                                                ":MasterID ORDER BY No DESC LIMIT 1"),
                                 owner);
    // The first row of an owner's chain links to audit::firstPrevHash().
    row.prevHash = last.isNull() ? audit::firstPrevHash() : last.toString();
    // Uses the same clock as GETDATE(), cut to the second; the hash covers this form, while the
    // column gets ".000" appended to match the stored date-time form.
    row.eventTime = backend.database()->serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Parameters values = {
        {QStringLiteral("MasterID"), row.masterId},
        {QStringLiteral("UserID"), row.userId},
        {QStringLiteral("LoginID"), row.loginId},
        {QStringLiteral("PCName"), row.pcName},
        {QStringLiteral("EventTime"), QString(row.eventTime + QStringLiteral(".000"))},
        {QStringLiteral("Action"), row.action},
        {QStringLiteral("ControllerID"),
         row.controllerId ? QVariant(*row.controllerId) : QVariant()},
        {QStringLiteral("Target"), row.target},
        {QStringLiteral("OldValue"), row.oldValue},
        {QStringLiteral("NewValue"), row.newValue},
        {QStringLiteral("PrevHash"), row.prevHash},
        {QStringLiteral("RowHash"), audit::rowHash(row)}};
    // ControllerID is bound as NULL when the call named no controller.
    backend.execute(QStringLiteral("INSERT INTO AuditLog(MasterID, UserID, LoginID, PCName, "
                                   "EventTime, Action, ControllerID, Target, OldValue, NewValue, "
                                   "PrevHash, RowHash) VALUES(:MasterID, :UserID, :LoginID, "
                                   ":PCName, :EventTime, :Action, :ControllerID, :Target, "
                                   ":OldValue, :NewValue, :PrevHash, :RowHash)"),
                    values, false);
    // Commit makes the row the owner's new chain tail.
    transaction.commit();
    return nullptr;
}

} // namespace

// Resolves the arguments once and passes them to the handler for the procedure.
std::unique_ptr<ResultSet> EmbeddedProcedures::call(EmbeddedBackend &backend,
                                                    const ProcedureCall &call,
                                                    const Parameters &params, bool lazy)
{
    const Arguments args(call, params);
    const QString &name = call.procedure;
    // Procedure names match case-insensitively, as the handlers also do for options.
    if (name.compare(QLatin1StringView("usp_User"), Qt::CaseInsensitive) == 0)
        return userProcedure(backend, args, lazy);
    if (name.compare(QLatin1StringView("usp_Temp"), Qt::CaseInsensitive) == 0)
        return tempProcedure(backend, args, lazy);
    if (name.compare(QLatin1StringView("usp_Controller"), Qt::CaseInsensitive) == 0)
        return controllerProcedure(backend, args);
    if (name.compare(QLatin1StringView("usp_Alarm"), Qt::CaseInsensitive) == 0)
        return alarmProcedure(backend, args);
    if (name.compare(QLatin1StringView("usp_Audit"), Qt::CaseInsensitive) == 0)
        return auditProcedure(backend, args);
    // Any other procedure name is an error.
    throw DatabaseError(QStringLiteral("Could not find stored procedure '") + name +
                        QStringLiteral("'."));
}

} // namespace data
