#pragma once

#include "history/TemperatureRecord.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <vector>

namespace history {

// Who issued the record and when (the database server's time).
struct RecordIssue {
    QDateTime generated;
    QString loginId;
};

// Writes `sheets` as one A4 portrait PDF into `out` (open for writing), a section per sheet
// starting on a new page, with the console's Korean font and text that stays selectable and
// searchable. Pages are numbered across the document. Throws std::runtime_error when it cannot be
// written.
void writeRecordPdf(QIODevice &out, const std::vector<RecordSheet> &sheets,
                    const RecordIssue &issue);

// The hexadecimal text of a record's hash as the footer shows it (its first 16 digits).
QString shortHash(const QByteArray &hash);

} // namespace history
