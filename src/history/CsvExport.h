#pragma once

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

// CSV as operators open it in Korean Excel: code page 949 without a byte-order mark, CR LF after
// every line, fields separated by ','. A field is written as it is, unless it holds a ',', a '"',
// a CR or a LF: then it is quoted as RFC 4180 says, so a name like "팬,후면" cannot shift the
// columns. A text that a spreadsheet would run as a formula (a name "=HYPERLINK(...)", anything
// starting with = + - or @ that is not a plain number) gets a leading apostrophe, so it opens as
// the text it is. Characters the code page cannot hold are written as '?'.
void appendCsvField(QStringView field, QByteArray &out);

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
