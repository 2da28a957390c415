#include "history/WorkbookExport.h"

#include "app/VectorRegisters.h"
#include "history/TableTexts.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace history {

namespace {

// The sheet's buffer: small enough to stay in the processor's first-level cache while its cells
// are written and then read again by the CRC and deflate; 256 KB buffers made the export about 5%
// slower for the same file.
constexpr qsizetype ChunkBytes = 32 * 1024;
const QString RelationshipsNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QByteArray readEntry(QuaZip &zip, const QString &name)
{
    if (!zip.setCurrentFile(name))
        return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The part name of the workbook's first sheet: workbook.xml's first <sheet> and its relation.
QString firstSheetPath(QuaZip &zip)
{
    QString relationId;
    QXmlStreamReader workbook(readEntry(zip, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd() && relationId.isEmpty()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == u"sheet")
            relationId =
                workbook.attributes().value(RelationshipsNs, QLatin1StringView("id")).toString();
    }
    QXmlStreamReader rels(readEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd() && !relationId.isEmpty()) {
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == u"Relationship" &&
            rels.attributes().value(QLatin1StringView("Id")) == relationId) {
            const QString target = rels.attributes().value(QLatin1StringView("Target")).toString();
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

struct ColumnWidth {
    int min;
    int max;
    QString attributes; // every attribute but min and max, as written in the template
};

// The template's sheet cut around its rows: what comes before them (with the dimension and the
// column widths made right for the new rows), the template's row 1, and what follows them.
struct SheetParts {
    QByteArray head;
    QByteArray firstRow;
    QByteArray tail;
    QByteArray prefix; // namespace prefix of the sheet's elements, with ':' (usually empty)
};

QString attributesWithout(const QXmlStreamAttributes &attributes, const QStringList &skip)
{
    QString text;
    for (const QXmlStreamAttribute &a : attributes) {
        if (skip.contains(a.qualifiedName().toString()))
            continue;
        text += u' ' + a.qualifiedName().toString() + u"=\"" +
                a.value().toString().toHtmlEscaped() + u'"';
    }
    return text;
}

QString widthsXml(const std::vector<ColumnWidth> &template_, const QString &prefix)
{
    // Columns 5-7 get the width 30; the template's other widths stay, cut where they overlap.
    std::vector<ColumnWidth> widths;
    for (const ColumnWidth &w : template_) {
        if (w.min < 5)
            widths.push_back({w.min, std::min(w.max, 4), w.attributes});
        if (w.max > 7)
            widths.push_back({std::max(w.min, 8), w.max, w.attributes});
    }
    widths.push_back({5, 7, QStringLiteral(" width=\"30\" customWidth=\"1\"")});
    std::sort(widths.begin(), widths.end(),
              [](const ColumnWidth &a, const ColumnWidth &b) { return a.min < b.min; });
    QString xml = u'<' + prefix + u"cols>";
    for (const ColumnWidth &w : widths)
        xml += u'<' + prefix + u"col min=\"" + QString::number(w.min) + u"\" max=\"" +
               QString::number(w.max) + u'"' + w.attributes + u"/>";
    return xml + u"</" + prefix + u"cols>";
}

SheetParts splitSheet(const QByteArray &xmlBytes, qsizetype lastRow)
{
    const QString xml = QString::fromUtf8(xmlBytes);
    QXmlStreamReader reader(xml);
    qsizetype tokenStart = 0;
    qsizetype dimensionStart = -1, dimensionEnd = -1, colsStart = -1, colsEnd = -1;
    qsizetype dataStart = -1, dataOpenEnd = -1, dataEnd = -1, dataCloseEnd = -1;
    qsizetype rowStart = -1, rowEnd = -1;
    bool inFirstRow = false, inData = false;
    QString prefix;
    std::vector<ColumnWidth> widths;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        const qsizetype tokenEnd = qsizetype(reader.characterOffset());
        const QStringView name = reader.name();
        if (token == QXmlStreamReader::StartElement) {
            if (name == u"dimension" && !inData) {
                dimensionStart = tokenStart;
            } else if (name == u"cols" && !inData) {
                colsStart = tokenStart;
            } else if (name == u"col" && !inData) {
                const auto a = reader.attributes();
                widths.push_back(
                    {a.value(QLatin1StringView("min")).toInt(),
                     a.value(QLatin1StringView("max")).toInt(),
                     attributesWithout(a, {QStringLiteral("min"), QStringLiteral("max")})});
            } else if (name == u"sheetData") {
                prefix = reader.prefix().isEmpty() ? QString() : reader.prefix() + u':';
                dataStart = tokenStart;
                dataOpenEnd = tokenEnd;
                inData = true;
            } else if (name == u"row" && inData && rowStart < 0 && rowEnd < 0) {
                const QStringView r = reader.attributes().value(QLatin1StringView("r"));
                if (r.isEmpty() || r == u"1") {
                    rowStart = tokenStart;
                    inFirstRow = true;
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (name == u"dimension" && !inData)
                dimensionEnd = tokenEnd;
            else if (name == u"cols" && !inData)
                colsEnd = tokenEnd;
            else if (name == u"row" && inFirstRow) {
                rowEnd = tokenEnd;
                inFirstRow = false;
            } else if (name == u"sheetData") {
                dataEnd = tokenStart;
                dataCloseEnd = tokenEnd;
                inData = false;
            }
        }
        tokenStart = tokenEnd;
    }
    if (reader.hasError() || dataStart < 0)
        throw TemplateMissing("sheet 1 of the template has no rows part");

    const QString dimension = u'<' + prefix + u"dimension ref=\"A1:Q" +
                              QString::number(std::max<qsizetype>(1, lastRow)) + u"\"/>";
    const QString cols = widthsXml(widths, prefix);
    // An empty <sheetData/> ends where it opens.
    const bool emptyData = dataOpenEnd == dataCloseEnd;

    QString head;
    qsizetype at = 0;
    auto copyTo = [&](qsizetype end) {
        head += QStringView(xml).mid(at, end - at);
        at = end;
    };
    if (dimensionStart >= 0) {
        copyTo(dimensionStart);
        head += dimension;
        at = dimensionEnd;
    }
    if (colsStart >= 0) {
        copyTo(colsStart);
        head += cols;
        at = colsEnd;
    }
    copyTo(dataStart);
    if (colsStart < 0)
        head += cols; // <cols> stands right before <sheetData>
    head += u'<' + prefix + u"sheetData>";

    SheetParts parts;
    parts.head = head.toUtf8();
    if (rowStart >= 0 && rowEnd > rowStart)
        parts.firstRow = QStringView(xml).mid(rowStart, rowEnd - rowStart).toUtf8();
    parts.tail = (u"</" + prefix + u"sheetData>" +
                  QStringView(xml).mid(emptyData ? dataOpenEnd : dataCloseEnd))
                     .toUtf8();
    parts.prefix = prefix.toUtf8();
    Q_UNUSED(dataEnd);
    return parts;
}

// A number's decimal digits in a buffer of their own: no allocation per row.
class Digits {
public:
    static constexpr qsizetype Bytes = 24;

    QByteArrayView set(qint64 value)
    {
        const auto end = std::to_chars(m_digits, m_digits + Bytes, value).ptr;
        return QByteArrayView(m_digits, end - m_digits);
    }
    // Copies the whole buffer (a copy of a size known when compiling); `digits` is what set()
    // returned. Returns where the digits end.
    char *copyTo(char *at, QByteArrayView digits) const
    {
        std::memcpy(at, m_digits, Bytes);
        return at + digits.size();
    }

private:
    char m_digits[Bytes] = {};
};

// A fixed part of the cells kept in 32 bytes, so that it is copied by a few moves of a size known
// when compiling; the bytes past its end are copied too and written over by what follows.
class Piece {
public:
    static constexpr qsizetype Bytes = 32;

    bool set(QByteArrayView a, QByteArrayView b = {})
    {
        if (a.size() + b.size() > Bytes)
            return false;
        std::memcpy(m_bytes, a.data(), std::size_t(a.size()));
        std::memcpy(m_bytes + a.size(), b.data(), std::size_t(b.size()));
        m_size = a.size() + b.size();
        return true;
    }
    char *copyTo(char *at) const
    {
        std::memcpy(at, m_bytes, Bytes);
        return at + m_size;
    }
    QByteArrayView view() const { return QByteArrayView(m_bytes, m_size); }

private:
    char m_bytes[Bytes] = {};
    qsizetype m_size = 0;
};

// Writes the rows of sheet 1 as inline-string cells. The sheet is hundreds of megabytes of small
// pieces, so they are written straight into one fixed buffer that goes out whole when full: the
// numbers, times and output names of a sample row are made in place, and each cell costs a few
// copies of its fixed parts (the row's number among them, made once per row).
class RowWriter {
public:
    // The text of a plain cell, made in place: the whole buffer is copied (a copy of a size
    // known when compiling) and the cell goes on where the text ends.
    using CellText = std::array<char, Piece::Bytes>;

    RowWriter(QIODevice &out, const QByteArray &prefix)
        : m_out(out), m_buffer(std::make_unique<char[]>(std::size_t(ChunkBytes)))
    {
        m_at = m_buffer.get();
        m_row = '<' + prefix + "row r=\"";
        m_rowEnd = "</" + prefix + "row>";
        m_cell = '<' + prefix + "c r=\"";
        m_cellMid = "\" t=\"inlineStr\"><" + prefix + "is><" + prefix + 't';
        m_cellEnd = "</" + prefix + "t></" + prefix + "is></" + prefix + "c>";
        // With a long namespace prefix the fixed parts do not fit their pieces: every row and
        // cell then goes the checked way.
        m_pieces = m_cellPiece.set(m_cell) && m_endPiece.set(m_cellEnd) && m_rowPiece.set(m_row) &&
                   m_rowEndPiece.set(m_rowEnd);
        app::clearUpperVectorHalves();
    }

    void beginRow(qsizetype row)
    {
        m_rowNumber = m_rowDigits.set(row);
        // The head of the row's cells fits a piece unless the prefix is long or the row's number
        // very long; the row's cells then go the checked way.
        m_cellPieces = m_pieces && m_headPiece.set(m_rowNumber, m_cellMid);
        if (!m_cellPieces) {
            m_cellHead.resize(0);
            m_cellHead.append(m_rowNumber);
            m_cellHead.append(m_cellMid);
        }
        if (!m_pieces) {
            put(m_row);
            put(m_rowNumber);
            put("\">");
            return;
        }
        if (bufferEnd() - m_at < RowRoom)
            flush();
        char *at = m_rowDigits.copyTo(m_rowPiece.copyTo(m_at), m_rowNumber);
        *at++ = '"';
        *at++ = '>';
        m_at = at;
    }

    // A cell of `size` characters of `text` that need no escaping (numbers, times, output
    // names), written in place; nothing for an empty text. Column from 1.
    void plainCell(int column, const CellText &text, qsizetype size)
    {
        if (size == 0)
            return;
        if (!m_cellPieces) {
            cell(column, QByteArrayView(text.data(), size));
            return;
        }
        if (bufferEnd() - m_at < CellRoom)
            flush();
        char *at = m_cellPiece.copyTo(m_at);
        *at++ = char('A' + column - 1);
        at = m_headPiece.copyTo(at);
        if (text[0] == ' ' || text[std::size_t(size - 1)] == ' ')
            at = copy(at, Preserve);
        *at++ = '>';
        std::memcpy(at, text.data(), text.size());
        m_at = m_endPiece.copyTo(at + size);
    }

    // One text cell, escaped (nothing for an empty text); column from 1.
    void cell(int column, QByteArrayView utf8)
    {
        if (utf8.isEmpty())
            return;
        put(m_cell);
        const char letter = char('A' + column - 1);
        put(QByteArrayView(&letter, 1));
        put(m_cellPieces ? m_headPiece.view() : QByteArrayView(m_cellHead));
        if (utf8.front() == ' ' || utf8.back() == ' ')
            put(Preserve);
        put(">");
        putXmlText(utf8);
        put(m_cellEnd);
    }

    void endRow()
    {
        if (!m_pieces) {
            put(m_rowEnd);
            return;
        }
        if (bufferEnd() - m_at < Piece::Bytes)
            flush();
        m_at = m_rowEndPiece.copyTo(m_at);
    }

    void write(QByteArrayView bytes) { put(bytes); }

    void flush()
    {
        send(QByteArrayView(m_buffer.get(), m_at - m_buffer.get()));
        m_at = m_buffer.get();
    }

private:
    static constexpr QByteArrayView Preserve = " xml:space=\"preserve\"";
    // The most a plain cell takes, with the bytes its last piece copies past its end.
    static constexpr qsizetype CellRoom = 5 * Piece::Bytes + 1 + 24 + 1;
    // The same for a row's start: its piece, the number's buffer and '">'.
    static constexpr qsizetype RowRoom = Piece::Bytes + Digits::Bytes + 2;

    char *bufferEnd() const { return m_buffer.get() + ChunkBytes; }

    // Hands bytes to the zip, then clears what its copies left in the vector registers: the
    // writer's own copies would otherwise run at a fraction of their speed.
    void send(QByteArrayView bytes)
    {
        if (!bytes.isEmpty() && m_out.write(bytes.data(), bytes.size()) != bytes.size())
            throw std::runtime_error(m_out.errorString().toStdString());
        app::clearUpperVectorHalves();
    }

    static char *copy(char *at, QByteArrayView bytes)
    {
        std::memcpy(at, bytes.data(), std::size_t(bytes.size()));
        return at + bytes.size();
    }

    void put(QByteArrayView bytes)
    {
        if (bufferEnd() - m_at < bytes.size()) {
            flush();
            if (bytes.size() > ChunkBytes) {
                send(bytes);
                return;
            }
        }
        m_at = copy(m_at, bytes);
    }

    // Text for an XML text node: the markup characters escaped, characters XML cannot carry
    // replaced by '?'. Runs of plain characters are copied whole.
    void putXmlText(QByteArrayView utf8)
    {
        qsizetype plainFrom = 0;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            const char *replacement = nullptr;
            if (c == '&')
                replacement = "&amp;";
            else if (c == '<')
                replacement = "&lt;";
            else if (c == '>')
                replacement = "&gt;";
            else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                replacement = "?";
            if (!replacement)
                continue;
            put(utf8.sliced(plainFrom, i - plainFrom));
            put(replacement);
            plainFrom = i + 1;
        }
        put(utf8.sliced(plainFrom));
    }

    QIODevice &m_out;
    QByteArray m_row, m_rowEnd, m_cell, m_cellMid, m_cellEnd;
    // The fixed parts of rows and cells; m_headPiece is what follows a cell's letter: the row's
    // number and m_cellMid.
    Piece m_cellPiece, m_headPiece, m_endPiece, m_rowPiece, m_rowEndPiece;
    bool m_pieces = false;     // the fixed parts fit their pieces
    bool m_cellPieces = false; // and so does the current row's head of the cells
    QByteArray m_cellHead;     // the same when the pieces cannot hold them

    std::unique_ptr<char[]> m_buffer;
    char *m_at = nullptr;
    Digits m_rowDigits;
    QByteArrayView m_rowNumber;
};

void writeSheet(QIODevice &out, const SheetParts &parts, const HistoryTableRows &rows)
{
    RowWriter writer(out, parts.prefix);
    writer.write(parts.head);
    writer.write(parts.firstRow);
    RowWriter::CellText text;
    static_assert(MaxTemperatureChars <= RowWriter::CellText().size());
    SampleTimeWriter times;
    const SampleSeries *samples = rows.samples();
    const qsizetype sampleCount = rows.sampleCount();
    const qsizetype alarmCount = rows.alarmCount();
    const auto plain = [&](int column, const char *end) {
        writer.plainCell(column, text, end - text.data());
    };
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        writer.beginRow(r + 2);
        if (r < sampleCount) {
            const auto i = std::size_t(r);
            plain(1, times.write(samples->time[i], text.data()));
            plain(2, writeTemperature(samples->temperature[i], text.data()));
            plain(3, writeTemperature(samples->setTemperature[i], text.data()));
            plain(4, rows.writeOutputs(r, text.data()));
        }
        if (r < alarmCount) {
            const AlarmRow &alarm = rows.alarms()[std::size_t(r)];
            writer.cell(5, alarm.code.toUtf8());
            writer.cell(6, alarm.start.toUtf8());
            writer.cell(7, alarm.end.toUtf8());
        } else {
            const char *marker = rows.errorMarker(r);
            const std::size_t size = std::strlen(marker);
            std::memcpy(text.data(), marker, size);
            writer.plainCell(5, text, qsizetype(size));
        }
        if (r < sampleCount) {
            rows.forEachRun(r, [&](HistoryTableRows::Run run) {
                text[0] = 'k';
                text[1] = char('0' + run.output);
                writer.plainCell(6 + 2 * run.output, text, 2);
                plain(7 + 2 * run.output,
                      std::to_chars(text.data(), text.data() + text.size(), run.minutes).ptr);
            });
        }
        writer.endRow();
    }
    writer.write(parts.tail);
    writer.flush();
}

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

// [Content_Types].xml or the workbook's relations without their entry for the calculation chain.
QByteArray withoutCalcChain(const QByteArray &xml)
{
    static const QRegularExpression reference(
        QStringLiteral(R"(<(?:\w+:)?(?:Override|Relationship)\b[^>]*calcChain[^>]*/>)"));
    return QString::fromUtf8(xml).remove(reference).toUtf8();
}

} // namespace

void writeTableWorkbook(const QString &templatePath, const HistoryTableRows &rows, QIODevice &out)
{
    QuaZip source(templatePath);
    if (!source.open(QuaZip::mdUnzip))
        throw TemplateMissing("the template workbook cannot be opened");
    const QString sheetPath = firstSheetPath(source);
    const QByteArray sheetXml = readEntry(source, sheetPath);
    if (sheetXml.isEmpty())
        throw TemplateMissing("the template workbook has no first sheet");
    const SheetParts parts = splitSheet(sheetXml, rows.rowCount() + 1);

    QuaZip target(&out);
    target.setAutoClose(false);
    check(target.open(QuaZip::mdCreate), "엑셀 파일을 쓸 수 없습니다.");
    // The calculation chain lists the template's formula cells; the new sheet has none, and a
    // chain naming cells without formulas makes Excel repair the file. It goes, with the two
    // references to it.
    const QString calcChain = QStringLiteral("xl/calcChain.xml");
    const QStringList entries = source.getFileNameList();
    const bool dropCalcChain = entries.contains(calcChain);
    for (const QString &entry : entries) {
        if (entry == calcChain)
            continue;
        check(source.setCurrentFile(entry), "엑셀 양식 파일을 읽을 수 없습니다.");
        QuaZipFileInfo64 info;
        check(source.getCurrentFileInfo(&info), "엑셀 양식 파일을 읽을 수 없습니다.");
        QuaZipFile in(&source);
        QuaZipFile copy(&target);
        if (entry == sheetPath) {
            QuaZipNewInfo newInfo(info);
            newInfo.uncompressedSize = 0;
            // Fast deflate: the sheet is most of the work, and level 1 keeps it several times
            // quicker than the default level for a file little larger.
            check(copy.open(QIODevice::WriteOnly, newInfo, nullptr, 0, Z_DEFLATED, 1),
                  "엑셀 파일을 쓸 수 없습니다.");
            writeSheet(copy, parts, rows);
        } else if (dropCalcChain &&
                   (entry == u"[Content_Types].xml" || entry == u"xl/_rels/workbook.xml.rels")) {
            check(in.open(QIODevice::ReadOnly), "엑셀 양식 파일을 읽을 수 없습니다.");
            const QByteArray bytes = withoutCalcChain(in.readAll());
            in.close();
            QuaZipNewInfo newInfo(info);
            newInfo.uncompressedSize = 0;
            check(copy.open(QIODevice::WriteOnly, newInfo), "엑셀 파일을 쓸 수 없습니다.");
            check(copy.write(bytes) == bytes.size(), "엑셀 파일을 쓸 수 없습니다.");
        } else {
            int method = 0, level = 0;
            check(in.open(QIODevice::ReadOnly, &method, &level, true),
                  "엑셀 양식 파일을 읽을 수 없습니다.");
            check(copy.open(QIODevice::WriteOnly, QuaZipNewInfo(info), nullptr, info.crc, method,
                            level, true),
                  "엑셀 파일을 쓸 수 없습니다.");
            const QByteArray bytes = in.readAll();
            check(copy.write(bytes) == bytes.size(), "엑셀 파일을 쓸 수 없습니다.");
            in.close();
        }
        copy.close();
        check(copy.getZipError() == UNZ_OK, "엑셀 파일을 쓸 수 없습니다.");
    }
    target.close();
    check(target.getZipError() == 0, "엑셀 파일을 쓸 수 없습니다.");
}

} // namespace history
