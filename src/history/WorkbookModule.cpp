// The spreadsheet writer as a module of its own (tarvine_workbook), which writeTableWorkbook loads
// at the first spreadsheet export: QuaZip, with the Qt compatibility library and the bzip2 library
// it links, is then loaded only by a console that exports a spreadsheet. The module holds the
// writer and the table texts it writes, compiled with hidden symbols: nothing of it but this
// function is seen outside, and it keeps no state of its own.
#include "history/WorkbookExport.h"

extern "C" Q_DECL_EXPORT void tarvine_write_table_workbook(const QString &templatePath,
                                                           const history::HistoryTableRows &rows,
                                                           QIODevice &out)
{
    history::writeTableWorkbook(templatePath, rows, out);
}
