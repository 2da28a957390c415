/*
 * Writes the alarm-list and history CSV files. writeHistoryCsv first reads the controller's serial
 * number, then reuses the same query for the history statement. It streams each row into a byte
 * buffer, with texts encoded in code page 949, and writes the buffer to the device each time it
 * reaches about a megabyte. Each row lists the time and the temperature with its unit, then either
 * the defrost text or the names of the outputs that were on.
 */
#include "history/CsvExport.h"

#include "data/CodePage949.h"
#include "data/CsvField.h"
#include "data/Query.h"
#include "history/HistoryStatements.h"
#include "history/TableStatements.h"

#include <QIODevice>
#include <stdexcept>

namespace history {

namespace {

// The buffer is written out at 1 MiB; the 4096 extra bytes reserved leave room for the line that
// crosses the threshold.
constexpr qsizetype ChunkBytes = 1 << 20;

void writeAll(QIODevice &out, QByteArray &buffer)
{
    if (buffer.isEmpty())
        return;
    // A short write throws with the device's message, and the buffer is left as it was.
    if (out.write(buffer) != buffer.size())
        throw std::runtime_error(out.errorString().toStdString());
    buffer.clear();
}

void endLine(QByteArray &out)
{
    out.append("\r\n");
}

// An output name followed by its ',' as bytes, encoded once for the whole file.
class EncodedName {
public:
    const QByteArray &bytes(const QString &name)
    {
        // Encodes again only when the name differs from the previous call's, so a name that
        // repeats on every row is encoded once.
        if (!m_valid || name != m_name) {
            m_name = name;
            m_bytes.clear();
            appendCsvField(name, m_bytes);
            m_bytes.append(',');
            m_valid = true;
        }
        return m_bytes;
    }

private:
    bool m_valid = false;
    QString m_name;
    QByteArray m_bytes;
};

} // namespace

QByteArray alarmListCsv(const QStringList &headers, const QList<QStringList> &rows)
{
    QByteArray out;
    data::appendCsvLine(headers, out);
    for (const QStringList &row : rows)
        data::appendCsvLine(row, out);
    return out;
}

bool isDefrostModel(const QString &model)
{
    static const QStringList Models = {QStringLiteral("RZ410"), QStringLiteral("RZ520"),
                                       QStringLiteral("RZ610"), QStringLiteral("RZ620"),
                                       QStringLiteral("RZ730")};
    return Models.contains(model, Qt::CaseSensitive);
}

void writeHistoryCsv(data::Connection &connection, const HistoryCsvRequest &request, QIODevice &out)
{
    data::Query query(connection, QStringLiteral("UniQueryGraph"));
    for (const QString &line : statements::controllerRow(request.controllerId))
        query.add(line);
    query.open();
    // The trimmed serial is what the history statement is built from.
    const QString serial = query.asText(QStringLiteral("SerialNo")).trimmed();
    // Closed and cleared so the same query object can take the history statement's lines.
    query.close();
    query.clear();
    for (const QString &line : historyCsvStatement(serial, request.from, request.to))
        query.add(line);
    query.open();

    QByteArray buffer;
    buffer.reserve(ChunkBytes + 4096);
    appendCsvField(request.deviceName, buffer);
    buffer.append(',');
    // A blank is put before the model name, inside its field.
    appendCsvField(QString(u' ' + request.modelName), buffer);
    endLine(buffer);
    data::appendCodePage949(u"일시,현재값,출력상태", buffer);
    endLine(buffer);

    // The fixed texts are encoded once, each with its trailing separator.
    const QByteArray degrees = data::toCodePage949(u"°C,");
    const QByteArray manualDefrost = data::toCodePage949(u"수동제상,");
    const QByteArray defrost = data::toCodePage949(u"제상,");
    const bool defrostModel = isDefrostModel(request.modelName);
    // With no rows, the file holds just the two header lines.
    if (query.eof()) {
        writeAll(out, buffer);
        return;
    }
    // Looked up once: a year of samples is half a million lines.
    using Field = data::Query::Field;
    Field output[5], name[5];
    for (int k = 0; k < 5; ++k) {
        output[k] = query.field(QStringLiteral("DOut%1").arg(k + 1));
        name[k] = query.field(QStringLiteral("K%1").arg(k + 1));
    }
    const Field checkDate = query.field(QStringLiteral("CheckDate")),
                temp = query.field(QStringLiteral("Temp")),
                outCount = query.field(QStringLiteral("OutCount")),
                mode = query.field(QStringLiteral("DefrostMode")),
                state = query.field(QStringLiteral("DefrostState"));
    EncodedName names[5];

    for (; !query.eof(); query.next()) {
        // The read form of a date-time is "yyyy-MM-dd hh:mm:ss" with ".zzz" only for milliseconds;
        // the first 19 characters are what Format(CheckDate, 'yyyy-MM-dd HH:mm:ss') gives.
        buffer.append(query.asText(checkDate).left(19).toLatin1());
        buffer.append(',');
        // The temperature text is written as it was read, followed by the degree unit.
        data::appendCodePage949(query.asText(temp), buffer);
        buffer.append(degrees);
        // A defrosting sample of a defrost model gets only the defrost text, never its output
        // names.
        if (defrostModel && query.asBoolean(state)) {
            buffer.append(query.asBoolean(mode) ? manualDefrost : defrost);
        } else {
            const qint64 count = query.asInteger(outCount);
            // Only outputs within OutCount are checked, so a count of 3 never lists DOut4 or
            // DOut5.
            for (int k = 0; k < 5 && k < count; ++k)
                if (query.asBoolean(output[k]))
                    buffer.append(names[k].bytes(query.asText(name[k])));
        }
        endLine(buffer);
        // Writing out at each chunk keeps memory near one chunk however long the period is.
        if (buffer.size() >= ChunkBytes)
            writeAll(out, buffer);
    }
    // The remainder after the last row is written here.
    writeAll(out, buffer);
}

} // namespace history
