#include "data/CsvField.h"

#include "data/CodePage949.h"

namespace data {

namespace {

bool needsQuotes(QStringView field)
{
    for (const QChar c : field)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

// A text a spreadsheet would run as a formula: it starts with = + - or @ (or a tab or CR, which
// some programs skip before one) and is not simply a number such as "-18.5".
bool looksLikeFormula(QStringView field)
{
    if (field.isEmpty() || !QStringView(u"=+-@\t\r").contains(field.front()))
        return false;
    bool number = false;
    (void)field.toDouble(&number);
    return !number;
}

} // namespace

void appendCsvField(QStringView field, QByteArray &out)
{
    if (looksLikeFormula(field)) {
        // The apostrophe is what spreadsheets read as "this cell is text".
        const QString text = u'\'' + field.toString();
        appendCsvField(text, out);
        return;
    }
    if (!needsQuotes(field)) {
        appendCodePage949(field, out);
        return;
    }
    out.append('"');
    qsizetype from = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'"') {
            appendCodePage949(field.mid(from, i - from + 1), out);
            out.append('"');
            from = i + 1;
        }
    }
    appendCodePage949(field.mid(from), out);
    out.append('"');
}

void appendCsvLine(const QStringList &cells, QByteArray &out)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.append(',');
        appendCsvField(cells[i], out);
    }
    out.append("\r\n");
}

} // namespace data
