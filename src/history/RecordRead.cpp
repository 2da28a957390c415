/*
 * Reads what a temperature record needs from the database and logs the sheets that are issued.
 * readRecordSheet reuses one query for three statements in turn: the controller row, its
 * acknowledged alarms, then its samples. It hands the samples and subject to sheetOf. Times go to
 * SQL as second-precision local text and come back as day numbers that are turned into
 * milliseconds. readRecordControllers fills the screen's list, serverTime gives the time of issue,
 * and logIssuedSheet inserts one ReportLog row per sheet.
 */
#include "history/RecordRead.h"

#include "data/DateTimeText.h"
#include "data/Query.h"
#include "data/SqlText.h"
#include "data/Statement.h"

#include <stdexcept>

namespace history {

namespace {

// Second precision is the form that the CheckDate comparisons and the ReportLog times are written
// in.
QString secondsText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Goes through the data layer's day number, so a period's bounds are in the same milliseconds as
// the sample and alarm times read back.
std::int64_t millisecondsOf(const QDateTime &value)
{
    return dayMilliseconds(data::toDayNumber(value));
}

// The controller's names, serial and limits, its model's name and its owner's company.
QStringList controllerStatement(int controllerId)
{
    // The id is an int formatted into the text, so it needs no quoting; the left joins keep the
    // controller when its model or owner row is missing.
    return {
        QStringLiteral("select C.ControllerName, C.SerialNo, C.MasterID, C.HighTemp, C.LowTemp,"),
        QStringLiteral("  ISNULL(M.Name, '') as ModelName, ISNULL(U.Name, '') as Company"),
        QStringLiteral("from ControllerInfo as C"),
        QStringLiteral("left join Model as M on M.Code = C.ModelCODE"),
        QStringLiteral("left join MasterUser as U on U.UserID = C.MasterID"),
        QStringLiteral("where C.ControllerID = %1").arg(controllerId)};
}

// The samples of [from, to), in time order, with only the columns the record uses.
QStringList samplesStatement(const QString &serial, const QDateTime &from, const QDateTime &to)
{
    // The lower bound is inclusive and the upper bound exclusive, so a sample exactly at midnight
    // belongs only to the period that it starts.
    return {QStringLiteral("select CheckDate, Temp, Err, DefrostState from TempCheck"),
            QStringLiteral("where SerialNo = ") + data::sqlText(serial),
            QStringLiteral("and CheckDate >= ") + data::sqlText(secondsText(from)),
            QStringLiteral("and CheckDate < ") + data::sqlText(secondsText(to)),
            QStringLiteral("order by CheckDate")};
}

// Streams the rows of samplesStatement into `samples`: times, temperatures, errors and the
// defrost bit. The set point and the outputs stay empty (the record prints neither), and the gaps
// are left to the record's rules, which find them once.
void readRecordSamples(data::Query &query, SampleSeries &samples)
{
    // The column names are built once and reused for every row of a period's possibly long sample
    // stream.
    static const QString CheckDate = QStringLiteral("CheckDate");
    static const QString Temp = QStringLiteral("Temp");
    static const QString Err = QStringLiteral("Err");
    static const QString DefrostState = QStringLiteral("DefrostState");
    for (; !query.eof(); query.next()) {
        samples.time.push_back(query.asDayNumber(CheckDate));
        samples.temperature.push_back(float(query.asFloat(Temp)));
        // The four vectors grow together, so each index holds one sample across all of them.
        samples.error.push_back(SampleSeries::errorOf(query.asInteger(Err)));
        samples.outputs.push_back(query.asBoolean(DefrostState) ? SampleSeries::DefrostBit : 0);
    }
}

// The acknowledged alarms of the controller that started before the end of the period `to`.
// Hidden alarms count: hiding an alarm from the list leaves what was done about it on the record.
// Their ends are compared after the read: EndTime is free text, which only parses as a time.
data::Statement acknowledgementsStatement(int controllerId, const QDateTime &to)
{
    // Both values are bound as parameters; ToTime is bound as the same second-precision text as
    // the sample bounds.
    return {{QStringLiteral("select A.StartTime, A.EndTime, K.UserName, K.AckTime, K.Comment"),
             QStringLiteral("from AlarmAck as K"),
             QStringLiteral("inner join Alarm as A on A.No = K.AlarmNo"),
             QStringLiteral("where K.ControllerID = :ControllerID"),
             QStringLiteral("and A.StartTime < :ToTime"),
             QStringLiteral("order by A.StartTime, K.AckTime, K.No")},
            {{QStringLiteral("ControllerID"), controllerId},
             {QStringLiteral("ToTime"), secondsText(to)}}};
}

// The rows of acknowledgementsStatement whose alarm was still going on at `fromMs`.
std::vector<AlarmAcknowledgement> readAcknowledgements(data::Query &query, std::int64_t fromMs)
{
    std::vector<AlarmAcknowledgement> list;
    for (; !query.eof(); query.next()) {
        AlarmAcknowledgement a;
        a.alarmFromMs = dayMilliseconds(query.asDayNumber(QStringLiteral("StartTime")));
        // An empty or blank EndTime marks an alarm that had not ended when it was read.
        const bool active = query.asText(QStringLiteral("EndTime")).trimmed().isEmpty();
        const double end = active ? 0 : query.asDayNumber(QStringLiteral("EndTime"));
        // An end that does not read as a time leaves the alarm its start alone.
        a.alarmToMs = active ? AlarmAcknowledgement::StillActive
                             : (end > 0 ? dayMilliseconds(end) : a.alarmFromMs + 1);
        // Drops alarms that were over by the period's start: an alarm that ended exactly at fromMs
        // is outside [from, to) and is skipped.
        if (a.alarmToMs <= fromMs)
            continue;
        a.userName = query.asText(QStringLiteral("UserName"));
        a.ackMs = dayMilliseconds(query.asDayNumber(QStringLiteral("AckTime")));
        a.comment = query.asText(QStringLiteral("Comment"));
        list.push_back(std::move(a));
    }
    return list;
}

// Loads a statement without parameters and opens it, so its first row is current.
void open(data::Query &query, const QStringList &lines)
{
    data::load(query, data::Statement{lines, {}});
    query.open();
}

} // namespace

RecordSheet readRecordSheet(data::Connection &connection, const RecordRequest &request)
{
    data::Query query(connection, QStringLiteral("UniQueryRecord"));
    open(query, controllerStatement(request.controllerId));
    // No row means the id matched no controller.
    if (query.eof())
        throw std::runtime_error("controller " + std::to_string(request.controllerId) +
                                 " does not exist");
    RecordSubject subject;
    // The serial is trimmed once here and used both on the subject and in the samples query.
    subject.serial = query.asText(QStringLiteral("SerialNo")).trimmed();
    subject.period = {millisecondsOf(request.from), millisecondsOf(request.to)};
    subject.limits = {query.asFloat(QStringLiteral("LowTemp")),
                      query.asFloat(QStringLiteral("HighTemp"))};
    // These columns are kept in locals before the query is reloaded, because the next statement
    // replaces the current row.
    const int ownerId = int(query.asInteger(QStringLiteral("MasterID")));
    const QString name = query.asText(QStringLiteral("ControllerName"));
    const QString model = query.asText(QStringLiteral("ModelName"));
    const QString company = query.asText(QStringLiteral("Company"));

    // The acknowledgements are read before the samples, and with the same period start that
    // decides which ones are dropped.
    data::load(query, acknowledgementsStatement(request.controllerId, request.to));
    query.open();
    subject.acknowledgements = readAcknowledgements(query, subject.period.fromMs);

    SampleSeries samples;
    open(query, samplesStatement(subject.serial, request.from, request.to));
    readRecordSamples(query, samples);
    // The samples are now all held in memory, so the query is closed before the rules run.
    query.close();

    RecordSheet sheet = sheetOf(samples, std::move(subject));
    // These fields are set after sheetOf, which builds the sheet from only the samples and the
    // subject.
    sheet.ownerId = ownerId;
    sheet.controllerId = request.controllerId;
    sheet.controllerName = name;
    sheet.model = model;
    sheet.company = company;
    return sheet;
}

std::vector<RecordController> readRecordControllers(data::Connection &connection, int ownerId)
{
    data::Query query(connection, QStringLiteral("UniQueryRecordControllers"));
    open(query, {QStringLiteral("select ControllerID, ControllerName from ControllerInfo"),
                 QStringLiteral("where MasterID = %1").arg(ownerId),
                 QStringLiteral("order by ControllerName, ControllerID")});
    std::vector<RecordController> list;
    for (; !query.eof(); query.next()) {
        list.push_back({int(query.asInteger(QStringLiteral("ControllerID"))),
                        query.asText(QStringLiteral("ControllerName"))});
    }
    return list;
}

QDateTime serverTime(data::Connection &connection)
{
    data::Query query(connection, QStringLiteral("UniQueryRecordTime"));
    open(query, {QStringLiteral("select GETDATE() as Now")});
    // The single row is read straight after open.
    return query.asDateTime(QStringLiteral("Now"));
}

void logIssuedSheet(data::Connection &connection, const RecordSheet &sheet, const QString &loginId)
{
    const RecordPeriod &period = sheet.subject.period;
    // Turns milliseconds back into a day number for the text: 43200000 ms is 0.5 of a day, noon.
    auto timeText = [](std::int64_t ms) {
        return secondsText(data::fromDayNumber(double(ms) / 86400000.0));
    };
    data::Query query(connection, QStringLiteral("UniQueryReportLog"));
    data::load(
        query,
        {{QStringLiteral("Insert into ReportLog (MasterID, ControllerID, SerialNo, FromTime,"),
          QStringLiteral("  ToTime, ContentHash, LoginID, IssuedTime)"),
          QStringLiteral("values (:MasterID, :ControllerID, :SerialNo, :FromTime, :ToTime,"),
          QStringLiteral("  :ContentHash, :LoginID, GETDATE())")},
         {{QStringLiteral("MasterID"), sheet.ownerId},
          {QStringLiteral("ControllerID"), sheet.controllerId},
          {QStringLiteral("SerialNo"), sheet.subject.serial},
          {QStringLiteral("FromTime"), timeText(period.fromMs)},
          {QStringLiteral("ToTime"), timeText(period.toMs)},
          {QStringLiteral("ContentHash"), QString::fromLatin1(sheet.record.hash.toHex())},
          {QStringLiteral("LoginID"), loginId}}});
    // Execute rather than open, since the insert returns no rows; IssuedTime comes from the
    // server's GETDATE().
    query.execute();
}

} // namespace history
