#pragma once

#include "data/CsvField.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class QIODevice;

namespace data {
class Connection;
}

namespace history {

// The fields of every CSV file: data/CsvField.h.
using data::appendCsvField;

// The alarm-list CSV: the grid's headers, then its rows, each cell a field.
QByteArray alarmListCsv(const QStringList &headers, const QList<QStringList> &rows);

// What the history CSV covers: the controller, the names on its first line and the period as
// "yyyy-MM-dd hh:mm:ss" texts.
struct HistoryCsvRequest {
    int controllerId = 0;
    QString deviceName;
    QString modelName; // the detail screen's model: the five defrost models export defrost texts
    QString from;
    QString to;
};

// Looks up the serial number, runs the history CSV statement and writes the file's bytes to out
// in chunks as the rows are read. Throws data::DatabaseError or std::runtime_error (write
// failure) with the message to show.
void writeHistoryCsv(data::Connection &connection, const HistoryCsvRequest &request,
                     QIODevice &out);

// True for the five models whose samples carry a defrost state (exact, case-sensitive).
bool isDefrostModel(const QString &model);

} // namespace history
