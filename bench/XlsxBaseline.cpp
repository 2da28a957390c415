// The baseline of the spreadsheet export: libxlsxwriter in constant-memory mode writing the same
// cells as the export, from the same rows. A program of its own because libxlsxwriter's bundled
// minizip and QuaZip export the same symbols.
//
//   bench_xlsx_baseline DB TARGET TMPDIR FROM TO     prints the nanoseconds the writing took
#include "data/Connection.h"
#include "data/Query.h"
#include "history/HistoryStatements.h"
#include "history/HistoryTableRows.h"
#include "history/SampleLoad.h"
#include "history/TableLoad.h"
#include "history/TableTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <xlsxwriter.h>

namespace {

// The same cells as the spreadsheet export, written by libxlsxwriter in constant-memory mode.
void writeWithLibxlsxwriter(const QString &path, const QString &tmpdir,
                            const history::HistoryTableRows &rows)
{
    // options.tmpdir is a raw char pointer, so the UTF-8 bytes are kept in a named array that
    // outlives every libxlsxwriter call below, up to workbook_close.
    QByteArray tmp = tmpdir.toUtf8();
    lxw_workbook_options options{};
    // In constant-memory mode rows go out to the file as they are written, so rows must come in
    // increasing order; that is why every cell of a row is written before the next row is started.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmp.data();
    lxw_workbook *book = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // Zero-based columns 4 to 6 get width 30.
    worksheet_set_column(sheet, 4, 6, 30, nullptr);
    // Row 0 holds the header text of each column.
    for (int c = 0; c < history::HistoryTableRows::ColumnCount; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), history::headerText(c).toUtf8().constData(),
                               nullptr);
    const history::SampleSeries &s = *rows.samples();
    QByteArray text;
    // Writes the bytes appended to `text` so far into the 1-based `column` (cell(row, 1) lands in
    // libxlsxwriter column 0), then empties the buffer for the next append; empty text writes no
    // cell at all, so the cell stays blank.
    auto cell = [&](lxw_row_t r, int column) {
        if (!text.isEmpty())
            worksheet_write_string(sheet, r, lxw_col_t(column - 1), text.constData(), nullptr);
        text.clear();
    };
    // Spreadsheet row r + 1, because row 0 is the header.
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        const auto row = lxw_row_t(r + 1);
        const auto i = std::size_t(r);
        history::appendSampleTime(s.time[i], text);
        cell(row, 1);
        history::appendTemperature(s.temperature[i], text);
        cell(row, 2);
        history::appendTemperature(s.setTemperature[i], text);
        cell(row, 3);
        rows.appendOutputs(r, text);
        cell(row, 4);
        // Only the first alarmCount rows carry an alarm's code, start and end in columns 5 to 7;
        // every later row gets the error marker in column 5 instead.
        if (r < rows.alarmCount()) {
            const history::AlarmRow &alarm = rows.alarms()[i];
            text = alarm.code.toUtf8();
            cell(row, 5);
            text = alarm.start.toUtf8();
            cell(row, 6);
            text = alarm.end.toUtf8();
            cell(row, 7);
        } else {
            text = rows.errorMarker(r);
            cell(row, 5);
        }
        // Each run takes a pair of columns by its output number: output 2 writes "k2" into column
        // 10 and its minutes into column 11 (1-based).
        for (const history::HistoryTableRows::Run &run : rows.runs(r)) {
            text = QByteArray("k") + char('0' + run.output);
            cell(row, 6 + 2 * run.output);
            text = QByteArray::number(run.minutes);
            cell(row, 7 + 2 * run.output);
        }
    }
    // Closing writes out the rest of the file, so it is part of the timed writing.
    workbook_close(book);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly five arguments after the program (DB TARGET TMPDIR FROM TO); anything else exits
    // with 2.
    if (args.size() != 6)
        return 2;
    data::DatabaseEndpoint endpoint;
    endpoint.embeddedPath = args[1];
    data::Connection connection(endpoint);
    std::shared_ptr<const history::HistoryTableRows> rows;
    {
        // The samples of controller 1 between FROM and TO, read before any timing starts.
        auto samples = std::make_shared<history::SampleSeries>();
        data::Query query(connection, QStringLiteral("UniQuery_AlarmList"));
        for (const QString &line : history::statements::periodOfController(1, args[4], args[5]))
            query.add(line);
        query.open();
        history::readSamples(query, *samples);
        query.close();
        // The rows arrive through the callback; the timed writing below dereferences them, so it
        // needs the callback to have set `rows` by then.
        history::loadTableAlarms(
            connection, 1, args[4], args[5], samples,
            [&rows](std::shared_ptr<const history::HistoryTableRows> r) { rows = std::move(r); });
    }
    // Only the spreadsheet writing is timed, not the reading of the database.
    QElapsedTimer timer;
    timer.start();
    writeWithLibxlsxwriter(args[2], args[3], *rows);
    // A single number, the nanoseconds, on its own line of standard output.
    QTextStream(stdout) << timer.nsecsElapsed() << "\n";
    return 0;
}
