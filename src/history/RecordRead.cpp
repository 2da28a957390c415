#include "history/RecordRead.h"

#include "data/DateTimeText.h"
#include "data/Query.h"
#include "data/SqlText.h"
#include "data/Statement.h"
#include "history/SampleLoad.h"

#include <stdexcept>

namespace history {

namespace {

QString secondsText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

std::int64_t millisecondsOf(const QDateTime &value)
{
    return dayMilliseconds(data::toDayNumber(value));
}

// The controller's names, serial and limits, its model's name and its owner's company.
QStringList controllerStatement(int controllerId)
{
    return {
        QStringLiteral("select C.ControllerName, C.SerialNo, C.MasterID, C.HighTemp, C.LowTemp,"),
        QStringLiteral("  ISNULL(M.Name, '') as ModelName, ISNULL(U.Name, '') as Company"),
        QStringLiteral("from ControllerInfo as C"),
        QStringLiteral("left join Model as M on M.Code = C.ModelCODE"),
        QStringLiteral("left join MasterUser as U on U.UserID = C.MasterID"),
        QStringLiteral("where C.ControllerID = %1").arg(controllerId)};
}

// The samples of [from, to), in time order.
QStringList samplesStatement(const QString &serial, const QDateTime &from, const QDateTime &to)
{
    return {QStringLiteral("select CheckDate, Temp, SetTemp, DOut1, DOut2, DOut3, DOut4, DOut5,"),
            QStringLiteral("  Err, DefrostState from TempCheck"),
            QStringLiteral("where SerialNo = ") + data::sqlText(serial),
            QStringLiteral("and CheckDate >= ") + data::sqlText(secondsText(from)),
            QStringLiteral("and CheckDate < ") + data::sqlText(secondsText(to)),
            QStringLiteral("order by CheckDate")};
}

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
    if (query.eof())
        throw std::runtime_error("controller " + std::to_string(request.controllerId) +
                                 " does not exist");
    RecordSubject subject;
    subject.serial = query.asText(QStringLiteral("SerialNo")).trimmed();
    subject.period = {millisecondsOf(request.from), millisecondsOf(request.to)};
    subject.limits = {query.asFloat(QStringLiteral("LowTemp")),
                      query.asFloat(QStringLiteral("HighTemp"))};
    const int ownerId = int(query.asInteger(QStringLiteral("MasterID")));
    const QString name = query.asText(QStringLiteral("ControllerName"));
    const QString model = query.asText(QStringLiteral("ModelName"));
    const QString company = query.asText(QStringLiteral("Company"));

    SampleSeries samples;
    open(query, samplesStatement(subject.serial, request.from, request.to));
    readSamples(query, samples, data::toDayNumber(request.to), true);
    query.close();

    RecordSheet sheet = sheetOf(samples, std::move(subject));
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
    return query.asDateTime(QStringLiteral("Now"));
}

void logIssuedSheet(data::Connection &connection, const RecordSheet &sheet, const QString &loginId)
{
    const RecordPeriod &period = sheet.subject.period;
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
    query.execute();
}

} // namespace history
