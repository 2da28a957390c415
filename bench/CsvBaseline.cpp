/*
 * Writes the history CSV straight from a SQLite statement, as the floor the console's export is
 * compared with. Each line holds the date, the temperature with its degree mark, then either a
 * defrost label or the names of the outputs that are on, all in code page 949 bytes. Lines collect
 * in a buffer that is written to the file each time it reaches 1 MiB, and once more at the end.
 */
#include "CsvBaseline.h"

#include "BenchHistory.h"
#include "data/CodePage949.h"

#include <QFile>
#include <cstdio>
#include <sqlite3.h>

namespace bench {

namespace {

// An output's name and its ',' as code page 949 bytes, encoded again only when the name changes.
class EncodedName {
public:
    // Compares the incoming UTF-8 with the last name and encodes again only on a change, so a run
    // of rows sharing a name costs one comparison; the returned reference holds until a different
    // name arrives.
    const QByteArray &bytes(const unsigned char *text, int size)
    {
        const QByteArray utf8(reinterpret_cast<const char *>(text), size);
        if (!m_valid || utf8 != m_utf8) {
            m_utf8 = utf8;
            m_bytes = data::toCodePage949(QString::fromUtf8(utf8)) + ',';
            m_valid = true;
        }
        return m_bytes;
    }

private:
    bool m_valid = false;
    QByteArray m_utf8;
    QByteArray m_bytes;
};

} // namespace

bool writeCsvBaseline(sqlite3 *db, const QByteArray &sql, bool defrostModel,
                      const QByteArray &firstLines, const QString &path)
{
    QFile file(path);
    sqlite3_stmt *stmt = nullptr;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return false;
    // out1 and name1 are the first of five columns each; out1 + k and name1 + k take DOut1 to
    // DOut5 and K1 onwards to lie side by side in the select list.
    const int checkDate = columnOf(stmt, "CheckDate"), temp = columnOf(stmt, "Temp"),
              out1 = columnOf(stmt, "DOut1"), outCount = columnOf(stmt, "OutCount"),
              mode = columnOf(stmt, "DefrostMode"), state = columnOf(stmt, "DefrostState"),
              name1 = columnOf(stmt, "K1");
    const QByteArray degrees = data::toCodePage949(u"°C,");
    const QByteArray manualDefrost = data::toCodePage949(u"수동제상,");
    const QByteArray defrost = data::toCodePage949(u"제상,");
    EncodedName names[5];
    QByteArray buffer = firstLines;
    // Room for 1 MiB plus one more line's slack, so the buffer rarely grows before it is flushed.
    buffer.reserve((1 << 20) + 4096);
    bool written = true;
    char number[32];
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Keeps the first 19 bytes, dropping milliseconds: "2023-01-01 00:00:00.000" becomes
        // "2023-01-01 00:00:00".
        buffer.append(reinterpret_cast<const char *>(sqlite3_column_text(stmt, checkDate)),
                      std::min(19, sqlite3_column_bytes(stmt, checkDate)));
        buffer.append(',');
        // A stored float is printed with %.15g; any other value is copied as its text.
        if (sqlite3_column_type(stmt, temp) == SQLITE_FLOAT)
            buffer.append(number, std::snprintf(number, sizeof number, "%.15g",
                                                sqlite3_column_double(stmt, temp)));
        else
            buffer.append(reinterpret_cast<const char *>(sqlite3_column_text(stmt, temp)),
                          sqlite3_column_bytes(stmt, temp));
        buffer.append(degrees);
        // On a defrost model a nonzero DefrostState replaces the output names: the manual label
        // when DefrostMode is nonzero, the plain defrost label otherwise.
        if (defrostModel && sqlite3_column_int(stmt, state) != 0) {
            buffer.append(sqlite3_column_int(stmt, mode) != 0 ? manualDefrost : defrost);
        } else {
            const int count = sqlite3_column_int(stmt, outCount);
            // At most five outputs and no more than OutCount; each output that is on adds its name
            // and a comma.
            for (int k = 0; k < 5 && k < count; ++k)
                if (sqlite3_column_int(stmt, out1 + k) != 0)
                    buffer.append(names[k].bytes(sqlite3_column_text(stmt, name1 + k),
                                                 sqlite3_column_bytes(stmt, name1 + k)));
        }
        buffer.append("\r\n");
        if (buffer.size() >= (1 << 20)) {
            // Once a write falls short, the short-circuit skips every later write, while the rows
            // are still stepped.
            written = written && file.write(buffer) == buffer.size();
            buffer.clear();
        }
    }
    written = written && file.write(buffer) == buffer.size();
    sqlite3_finalize(stmt);
    // True only when the statement ran to SQLITE_DONE and every write was complete; a step error
    // ends the loop and gives false.
    return step == SQLITE_DONE && written;
}

} // namespace bench
