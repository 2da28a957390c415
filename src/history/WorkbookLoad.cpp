// The program's side of the spreadsheet writer: the writer itself (WorkbookExport.cpp) is in the
// module tarvine_workbook, loaded here at the first export.
#include "history/WorkbookExport.h"

#include "app/Module.h"

namespace history {

namespace {

using WriteWorkbook = void (*)(const QString &, const HistoryTableRows &, QIODevice &);

} // namespace

void writeTableWorkbook(const QString &templatePath, const HistoryTableRows &rows, QIODevice &out)
{
    // Looked up at every export: loading a loaded module is cheap next to writing a workbook.
    const auto write = reinterpret_cast<WriteWorkbook>(app::requiredModuleFunction(
        QStringLiteral("tarvine_workbook"), "tarvine_write_table_workbook"));
    write(templatePath, rows, out);
}

} // namespace history
