#pragma once

#include "history/HistoryTableRows.h"

#include <QString>
#include <stdexcept>

class QIODevice;

namespace history {

// The template workbook could not be read (missing, or not a workbook).
class TemplateMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a copy of the template workbook with the history table in its first sheet: the
// template's row 1 kept, table row r in sheet row r + 2 (columns 1-7: the table's columns 0-6;
// columns 6 + 2k and 7 + 2k: "k"k and the minutes of output k's run-time annotation), every
// value as text, columns 5-7 30 wide. Every other entry of the template is copied byte for byte;
// the new sheet is streamed, so memory stays flat whatever the number of rows.
// Throws TemplateMissing, or std::runtime_error when writing fails.
void writeTableWorkbook(const QString &templatePath, const HistoryTableRows &rows, QIODevice &out);

} // namespace history
