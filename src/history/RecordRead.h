#pragma once

#include "history/TemperatureRecord.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace data {
class Connection;
}

namespace history {

// One controller's record over the period [from, to) (local times).
struct RecordRequest {
    int controllerId = 0;
    QDateTime from;
    QDateTime to;
};

// Everything the record of one controller needs, read over `connection`: the controller's names,
// serial and limits (as they are now), its owner's company, and its samples of the period, read
// once and forgotten after the rules ran. The whole read of a record is this one function, so it
// runs unchanged on a worker's own connection. Throws the database's errors, and
// std::runtime_error when the controller does not exist.
RecordSheet readRecordSheet(data::Connection &connection, const RecordRequest &request);

// A controller the record screen offers.
struct RecordController {
    int id = 0;
    QString name;
};
// The owner's controllers by name.
std::vector<RecordController> readRecordControllers(data::Connection &connection, int ownerId);

// The database server's time, which the record prints as its time of issue.
QDateTime serverTime(data::Connection &connection);

// Keeps an issued sheet in ReportLog: owner, controller, period, content hash, who and when.
void logIssuedSheet(data::Connection &connection, const RecordSheet &sheet, const QString &loginId);

} // namespace history
