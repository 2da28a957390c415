/*
 * Runs T-SQL text against a SQLite file. run adapts the text into statements. Each statement
 * becomes a SqliteStatement that is prepared, bound by name and stepped once, and a statement with
 * columns is handed to an EmbeddedResult. A result first reads rows straight from its live
 * statement. Once buffer runs, it copies the remaining rows into an arena of cells and finalizes
 * the statement. The backend keeps a raw pointer to every living result, so it can buffer them
 * before the next run or once the event loop is idle, and detach them on close. A destroyed result
 * removes itself through forget.
 */
#include "data/EmbeddedBackend.h"

#include "data/DatabaseError.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedProcedures.h"
#include "data/ResultSet.h"
#include "data/TsqlAdapter.h"

#include <QByteArray>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace data {

namespace {

// Wraps the connection's most recent error with its extended result code, so it has to be called
// before another SQLite call on the same handle replaces that error.
DatabaseError sqliteError(sqlite3 *db)
{
    return sqliteFailure(db, sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// One column value of the current row, pointing into SQLite's or the result's own memory.
struct CellView {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0.0;
    // Never read as a C string: exactly size bytes are used. Points into the statement's memory,
    // valid until it steps or is finalized, or into a buffered result's arena.
    const char *text = nullptr;
    int size = 0;
};

// A value read as text. Only a date-time column loses the ".000" of its stored form: a text column
// keeps every character, even when its value looks like a date-time (a password
// "2024-01-01 10:00:00.000").
QString cellText(const CellView &c, bool dateTimeColumn)
{
    switch (c.type) {
    case SQLITE_INTEGER:
        return QString::number(c.integer);
    case SQLITE_FLOAT:
        // Fifteen significant digits, so a stored 0.1 reads back as "0.1" without binary rounding
        // digits.
        return QString::number(c.real, 'g', 15);
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        // A blob is read as UTF-8 text as well.
        return dateTimeColumn ? readTextFromUtf8(c.text, c.size)
                              : QString::fromUtf8(c.text, c.size);
    // NULL gives a null QString.
    default:
        return {};
    }
}

// Whether a result column holds date-times. A column read straight from a table is one when the
// table declares it so by name, as every date-time column of the shared database is named
// (CheckDate, StartTime, WritingDateTime, reg_date...). A computed column (GETDATE(),
// MAX(CheckDate)) has no table column behind it and counts as one: its texts are read in the
// date-time read form when they have the stored form.
bool isDateTimeColumn(sqlite3_stmt *stmt, int column)
{
    const char *origin = sqlite3_column_origin_name(stmt, column);
    if (!origin)
        return true;
    // Lowered first, so both CheckDate ("checkdate") and reg_date match by their endings, as does
    // InsertTime.
    const QByteArray name = QByteArray(origin).toLower();
    return name.endsWith("date") || name.endsWith("time");
}

// Parses a text cell as a number after trimming blanks: " 3.5 " reads 3.5, while an empty or
// unparsable text such as "abc" reads 0.
double textToReal(const CellView &c)
{
    if (c.size == 0)
        return 0.0;
    bool ok = false;
    const double value = QByteArray::fromRawData(c.text, c.size).trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

double cellReal(const CellView &c)
{
    switch (c.type) {
    case SQLITE_INTEGER:
        return double(c.integer);
    case SQLITE_FLOAT:
        return c.real;
    case SQLITE_TEXT:
        return textToReal(c);
    // NULL and blobs read as 0.
    default:
        return 0.0;
    }
}

qint64 cellInteger(const CellView &c)
{
    switch (c.type) {
    case SQLITE_INTEGER:
        return c.integer;
    case SQLITE_FLOAT:
        // Rounded half away from zero: 2.5 reads 3 and -2.5 reads -3.
        return std::llround(c.real);
    case SQLITE_TEXT: {
        // An empty text (a code column with no code) is common in long reads too.
        if (c.size == 0)
            return 0;
        // Short digit strings (codes such as "010") are common enough in long reads to skip the
        // general parse.
        if (c.size > 0 && c.size <= 18 &&
            std::all_of(c.text, c.text + c.size, [](char d) { return d >= '0' && d <= '9'; })) {
            // At most 18 digits cannot overflow a qint64, because 18 nines stay below 9.2e18. For
            // "010" the digits build 0, 1, 10.
            qint64 digits = 0;
            for (int i = 0; i < c.size; ++i)
                digits = digits * 10 + (c.text[i] - '0');
            return digits;
        }
        // Signs, blanks and longer numbers take the general parse. "12.7" fails it and is rounded
        // through textToReal to 13, and a text that is no number reads 0.
        bool ok = false;
        const qint64 value = QByteArray::fromRawData(c.text, c.size).trimmed().toLongLong(&ok);
        return ok ? value : std::llround(textToReal(c));
    }
    default:
        return 0;
    }
}

// Text "true" in any letter case is true. Any other text is true only when it reads as a nonzero
// number, so "false", "yes" and "" are false and "2" is true. Other types are true when their
// number is nonzero, and NULL is false.
bool cellBoolean(const CellView &c)
{
    if (c.type == SQLITE_TEXT) {
        const QByteArray text = QByteArray::fromRawData(c.text, c.size).trimmed();
        if (text.compare("true", Qt::CaseInsensitive) == 0)
            return true;
        return textToReal(c) != 0.0;
    }
    return cellReal(c) != 0.0;
}

// A number is read as a day number through fromDayNumber. NULL and blobs give an invalid
// QDateTime.
QDateTime cellDateTime(const CellView &c)
{
    switch (c.type) {
    case SQLITE_TEXT:
        return parseDateTime(c.text, c.size);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return fromDayNumber(cellReal(c));
    default:
        return {};
    }
}

// A text is turned into a day number by dayNumberOf, a number is taken as a day number as it
// stands, and anything else gives 0.
double cellDayNumber(const CellView &c)
{
    switch (c.type) {
    case SQLITE_TEXT:
        return dayNumberOf(c.text, c.size);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return cellReal(c);
    default:
        return 0.0;
    }
}

// Binds one parameter according to its Qt type. A null QVariant becomes SQL NULL, a boolean
// becomes 0 or 1, whole numbers become 64-bit integers and a date-time becomes its stored text
// form.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QDateTime: {
        const QByteArray text = storedDateTime(value.toDateTime()).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because text is destroyed
        // when this case returns, before the statement runs.
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        // As typed: a text meets a date-time column only through tsql_datetime (the adapter).
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// ---- SqliteStatement -------------------------------------------------------------------------

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql) : m_db(db)
{
    // The UTF-8 copy has to outlive the prepare call. Its byte length is passed, so SQLite does
    // not look for a terminator.
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
        throw sqliteError(db);
    // Text holding only blanks or comments prepares with SQLITE_OK but yields no statement. That
    // case is turned into an error, so an object that is constructed always holds a statement.
    if (!m_stmt)
        throw DatabaseError(QStringLiteral("The statement text is empty."));
}

SqliteStatement::~SqliteStatement()
{
    // Finalizing null does nothing in SQLite, so a statement already handed over by release is not
    // finalized twice.
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(const Parameters &params)
{
    const int count = sqlite3_bind_parameter_count(m_stmt);
    // Parameters are numbered from 1.
    for (int i = 1; i <= count; ++i) {
        const char *raw = sqlite3_bind_parameter_name(m_stmt, i);
        // A positional "?" has no name and stays unbound, which SQLite reads as NULL.
        if (!raw)
            continue;
        // Skips the leading prefix character, so ":Name" and "@name" both look up "name".
        const QString name = QString::fromUtf8(raw + 1);
        // When params holds a name twice, the first pair wins. A name with no pair is bound as
        // NULL explicitly.
        const auto found = std::find_if(params.begin(), params.end(), [&](const auto &p) {
            return p.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        bindValue(m_stmt, i, found == params.end() ? QVariant() : found->second);
    }
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other code, such as busy, a constraint or an I/O failure, is thrown as the connection's
    // error.
    throw sqliteError(m_db);
}

sqlite3_stmt *SqliteStatement::release()
{
    // From here the caller owns the statement, and this object's destructor finalizes nothing.
    sqlite3_stmt *stmt = m_stmt;
    m_stmt = nullptr;
    return stmt;
}

// ---- EmbeddedResult --------------------------------------------------------------------------

class EmbeddedResult final : public ResultSet {
public:
    // hasRow is the outcome of the first step the caller already took, so the statement starts
    // either on its first row or done. m_seen counts that first row.
    EmbeddedResult(EmbeddedBackend *owner, sqlite3_stmt *stmt, bool hasRow)
        : m_owner(owner), m_stmt(stmt), m_onRow(hasRow), m_seen(hasRow ? 1 : 0)
    {
        const int count = sqlite3_column_count(stmt);
        m_names.reserve(count);
        m_dateTimeColumns.reserve(std::size_t(count));
        for (int c = 0; c < count; ++c) {
            // Names and date-time flags are read here while the statement is live, because a
            // buffered or finished result has no statement left to ask.
            m_names << QString::fromUtf8(sqlite3_column_name(stmt, c));
            m_dateTimeColumns.push_back(isDateTimeColumn(stmt, c));
        }
        // A statement without rows is finalized at once: the result is at its end with a count of
        // 0.
        if (!hasRow)
            finish();
    }

    ~EmbeddedResult() override
    {
        // m_stmt is null once buffered, finished or detached, and finalizing null does nothing.
        sqlite3_finalize(m_stmt);
        // detach clears m_owner, so a result destroyed after its backend closed does not call back
        // into it.
        if (m_owner)
            m_owner->forget(this);
    }

    bool lazy() const { return m_stmt != nullptr; }

    // Reads the remaining rows into memory and lets go of the SQLite statement.
    void buffer()
    {
        if (!m_stmt)
            return;
        const int columns = int(m_names.size());
        // Counts the rows passed before the current one. After stepping to the 3rd of 7 rows,
        // m_seen is 3 with m_onRow true, so m_base is 2. The loop then buffers rows 3 to 7 (m_rows
        // 5), and recordCount gives 7.
        m_base = m_seen - (m_onRow ? 1 : 0);
        m_cells.clear();
        m_rows = 0;
        while (m_onRow) {
            for (int c = 0; c < columns; ++c) {
                const CellView v = readStatement(c);
                Cell cell{v.type, v.integer, v.real, 0, v.size};
                // Texts and blobs are copied into the arena and kept as an offset rather than a
                // pointer, because the arena may move as it grows.
                if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
                    cell.offset = m_arena.size();
                    m_arena.append(v.text, v.size);
                }
                m_cells.push_back(cell);
            }
            ++m_rows;
            stepStatement();
        }
        // The current row becomes buffered row 0, so the caller's position is kept.
        m_row = 0;
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }

    // The connection was closed: the rows are gone.
    void detach()
    {
        // After detach, eof is true (0 of 0 rows) and every read returns the empty view.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_owner = nullptr;
        m_open = false;
        m_onRow = false;
        m_cells.clear();
        m_arena.clear();
        m_rows = m_row = m_base = m_seen = 0;
    }

    bool isOpen() const override { return m_open; }
    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.at(column); }

    int recordCount() override
    {
        // Asking for the count ends the live read: the remaining rows are buffered so the total is
        // known.
        buffer();
        return int(m_base + m_rows);
    }

    // A live result is at its end once a step returned done. A buffered one is at its end once the
    // index has passed the last buffered row.
    bool eof() const override { return m_stmt ? !m_onRow : m_row >= m_rows; }

    void next() override
    {
        // At the end, next does nothing. Stepping past the last live row finalizes the statement
        // at once, releasing its read.
        if (m_stmt) {
            if (m_onRow) {
                stepStatement();
                if (!m_onRow)
                    finish();
            }
        } else if (m_row < m_rows) {
            ++m_row;
        }
    }

    bool isNull(int column) const override { return view(column).type == SQLITE_NULL; }
    QString text(int column) const override
    {
        // An index outside the columns counts as not date-time, and view returns a NULL cell for
        // it anyway.
        const bool dateTime = column >= 0 && column < int(m_dateTimeColumns.size()) &&
                              m_dateTimeColumns[std::size_t(column)];
        return cellText(view(column), dateTime);
    }
    qint64 integer(int column) const override { return cellInteger(view(column)); }
    double real(int column) const override { return cellReal(view(column)); }
    bool boolean(int column) const override { return cellBoolean(view(column)); }
    QDateTime dateTime(int column) const override { return cellDateTime(view(column)); }
    // Goes through valueAs, so a text is read through the shared m_dayNumbers reader instead of
    // cellDayNumber.
    double dayNumber(int column) const override { return valueAs(view(column), ReadAs::DayNumber); }

    // While the statement is live, its rows are stepped straight into the values: one call into
    // SQLite per cell and none through the result's interface.
    qsizetype readRows(std::span<const ColumnRead> columns, double *values,
                       qsizetype maxRows) override
    {
        const bool known = std::all_of(columns.begin(), columns.end(), [this](ColumnRead c) {
            return c.column >= 0 && c.column < int(m_names.size());
        });
        // The fast path needs a live statement and known columns only. A buffered result, or an
        // out-of-range column, goes through ResultSet's general readRows.
        if (!m_stmt || !known)
            return ResultSet::readRows(columns, values, maxRows);
        qsizetype rows = 0;
        // Each row writes one value per requested column, in order, into values, so up to maxRows
        // times columns.size() doubles are written. Reading stops at maxRows or after the last
        // row.
        for (; rows < maxRows && m_onRow; ++rows) {
            for (const ColumnRead &c : columns)
                *values++ = readValue(c);
            stepStatement();
        }
        // Reaching the end finalizes the statement, as next does.
        if (!m_onRow)
            finish();
        return rows;
    }

private:
    // Turns a cell into a double in the requested reading. Booleans give 1 or 0, integers their
    // rounded value, and day numbers of texts come through m_dayNumbers.
    double valueAs(const CellView &cell, ReadAs as) const
    {
        switch (as) {
        case ReadAs::Real:
            return cellReal(cell);
        case ReadAs::Integer:
            return double(cellInteger(cell));
        case ReadAs::Boolean:
            return cellBoolean(cell) ? 1.0 : 0.0;
        case ReadAs::DayNumber:
            return cell.type == SQLITE_TEXT ? m_dayNumbers.read(cell.text, cell.size)
                                            : cellDayNumber(cell);
        }
        // Reached only by a ReadAs value outside the listed ones.
        return 0.0;
    }

    // A cell of the current row as valueAs reads it. Numbers, most cells of a long read, are
    // turned into the value straight from SQLite's; texts and the rest go through the cell's view.
    double readValue(ColumnRead c) const
    {
        // Gives the same numbers as valueAs. A float read as Integer is rounded with llround as in
        // cellInteger, and a number read as DayNumber is returned unchanged, as cellDayNumber
        // returns it.
        sqlite3_value *value = sqlite3_column_value(m_stmt, c.column);
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_INTEGER) {
            const qint64 integer = sqlite3_value_int64(value);
            if (c.as == ReadAs::Boolean)
                return integer != 0 ? 1.0 : 0.0;
            return double(integer);
        }
        if (type == SQLITE_FLOAT) {
            const double real = sqlite3_value_double(value);
            if (c.as == ReadAs::Boolean)
                return real != 0.0 ? 1.0 : 0.0;
            return c.as == ReadAs::Integer ? double(std::llround(real)) : real;
        }
        return valueAs(cellOf(value, type), c.as);
    }

    // Mutable, because the const readers use it.
    mutable DayNumberReader m_dayNumbers; // the date-times of a long read share their dates
    struct Cell {
        int type;
        qint64 integer;
        double real;
        qsizetype offset;
        int size;
    };

    // One call into SQLite for the value, then plain accessors of that value.
    CellView readStatement(int c) const
    {
        sqlite3_value *value = sqlite3_column_value(m_stmt, c);
        // One value handle per cell. The type is read once and decides which single accessor
        // cellOf calls.
        return cellOf(value, sqlite3_value_type(value));
    }

    // The view of a value of the given type.
    static CellView cellOf(sqlite3_value *value, int type)
    {
        CellView v;
        v.type = type;
        // Only the accessor that matches the stored type is called, so SQLite never converts the
        // value in place.
        switch (v.type) {
        case SQLITE_INTEGER:
            v.integer = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT:
            v.real = sqlite3_value_double(value);
            break;
        case SQLITE_TEXT:
            // The text pointer is taken before its byte count, the order SQLite documents for
            // keeping the pointer valid.
            v.text = reinterpret_cast<const char *>(sqlite3_value_text(value));
            v.size = sqlite3_value_bytes(value);
            break;
        case SQLITE_BLOB:
            v.text = static_cast<const char *>(sqlite3_value_blob(value));
            v.size = sqlite3_value_bytes(value);
            break;
        default:
            break;
        }
        return v;
    }

    CellView view(int column) const
    {
        // An unknown column, or a result at its end, gives the default NULL view.
        if (column < 0 || column >= int(m_names.size()) || eof())
            return {};
        if (m_stmt)
            return readStatement(column);
        // Buffered cells are stored row by row: row r, column c sits at r × columns + c. With 4
        // columns, row 2's column 1 is cell 9.
        const Cell &cell = m_cells[size_t(m_row) * m_names.size() + size_t(column)];
        // A non-text cell has offset 0 and size 0, so its pointer is the arena start and is never
        // read.
        return {cell.type, cell.integer, cell.real, m_arena.constData() + cell.offset, cell.size};
    }

    void stepStatement()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            m_onRow = true;
            ++m_seen;
            return;
        }
        m_onRow = false;
        if (rc != SQLITE_DONE) {
            // The error is built from the connection before finish finalizes the statement, so the
            // thrown message is the failed step's. The read is released even though it failed.
            DatabaseError error = sqliteError(sqlite3_db_handle(m_stmt));
            finish();
            throw error;
        }
    }

    // The statement is done: keep the count, release SQLite's read.
    void finish()
    {
        // m_base keeps every row SQLite produced, so a finished result still reports its total:
        // after seven rows, m_base is 7 and m_rows is 0.
        m_base = m_seen;
        m_rows = 0;
        m_row = 0;
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }

    EmbeddedBackend *m_owner;
    sqlite3_stmt *m_stmt;
    QStringList m_names;
    std::vector<bool> m_dateTimeColumns;
    // Only detach clears it.
    bool m_open = true;
    // Live mode only: the statement sits on a row.
    bool m_onRow;
    qsizetype m_seen;     // rows SQLite has produced so far
    qsizetype m_base = 0; // rows passed before the buffered ones
    qsizetype m_rows = 0; // buffered rows
    qsizetype m_row = 0;  // current buffered row
    std::vector<Cell> m_cells;
    QByteArray m_arena;
};

// ---- EmbeddedBackend -------------------------------------------------------------------------

EmbeddedBackend::EmbeddedBackend(QString path, EmbeddedDatabase::ServerClock serverClock)
    : m_path(std::move(path)), m_serverClock(std::move(serverClock))
{
}

EmbeddedBackend::~EmbeddedBackend()
{
    // Detaches every result first, so results a caller still holds become empty rather than
    // pointing into a closed handle.
    close();
}

void EmbeddedBackend::open()
{
    // Opening again keeps the file already open; run calls this every time.
    if (!m_database)
        m_database = EmbeddedDatabase::open(m_path, m_serverClock);
}

void EmbeddedBackend::close()
{
    // detach clears each result's owner, so destroying those results later does not call forget on
    // this list.
    for (EmbeddedResult *result : m_results)
        result->detach();
    m_results.clear();
    m_database.reset();
}

sqlite3 *EmbeddedBackend::handle() const
{
    // Null while closed.
    return m_database ? m_database->handle() : nullptr;
}

void EmbeddedBackend::forget(EmbeddedResult *result)
{
    // The pointer is added once in adopt, and erase removes it.
    std::erase(m_results, result);
}

void EmbeddedBackend::bufferLiveResults()
{
    // Results already buffered or finished are skipped.
    for (EmbeddedResult *result : m_results)
        if (result->lazy())
            result->buffer();
}

void EmbeddedBackend::bufferWhenIdle()
{
    // At most one idle pass is queued at a time, and none while no result is still live.
    if (m_idleScheduled)
        return;
    const bool live = std::any_of(m_results.begin(), m_results.end(),
                                  [](const EmbeddedResult *r) { return r->lazy(); });
    if (!live)
        return;
    m_idleScheduled = true;
    // A zero timeout runs the lambda once control is back in the event loop. m_idle is the context
    // object, so if the backend is destroyed first, the queued call is dropped with it.
    QTimer::singleShot(0, &m_idle, [this] {
        // Cleared before buffering, so a later run can queue another pass.
        m_idleScheduled = false;
        bufferLiveResults();
    });
}

std::unique_ptr<ResultSet> EmbeddedBackend::adopt(SqliteStatement &statement, bool hasRow,
                                                  bool lazy)
{
    // The statement moves into the result, so the SqliteStatement's destructor finalizes nothing
    // afterwards.
    auto result = std::make_unique<EmbeddedResult>(this, statement.release(), hasRow);
    m_results.push_back(result.get());
    // Not lazy: every row is read now and the statement finalized before the next statement runs.
    if (!lazy)
        result->buffer();
    return result;
}

std::unique_ptr<ResultSet> EmbeddedBackend::execute(const QString &sql, const Parameters &params,
                                                    bool lazy)
{
    // Throws on a prepare error. On every path the destructor finalizes the statement, unless
    // adopt has taken it.
    SqliteStatement statement(handle(), sql);
    statement.bind(params);
    // The first step runs a statement without columns, such as an INSERT, to completion. For such
    // a statement execute returns nullptr, and the statement is finalized on return.
    const bool hasRow = statement.step();
    if (sqlite3_column_count(statement.get()) == 0)
        return nullptr;
    return adopt(statement, hasRow, lazy);
}

std::unique_ptr<ResultSet> EmbeddedBackend::run(const QString &text, const Parameters &params)
{
    open();
    // Live reads are buffered before any new statement runs, so none holds an old read snapshot
    // across it.
    bufferLiveResults();
    const std::vector<AdaptedStatement> statements = TsqlAdapter::adapt(text);
    if (statements.empty())
        throw DatabaseError(QStringLiteral("The statement text is empty."));

    // A batch runs as a whole or not at all.
    std::optional<WriteTransaction> transaction;
    // Only a batch of more than one statement opens a transaction. If a statement throws, the
    // optional's destructor rolls the batch back.
    if (statements.size() > 1)
        transaction.emplace(handle());
    // Inside a batch every result is buffered at once, so no statement is left unfinished while
    // later ones write or while the transaction commits.
    const bool lazy = !transaction;
    std::unique_ptr<ResultSet> first;
    for (const AdaptedStatement &s : statements) {
        std::unique_ptr<ResultSet> rows =
            s.call ? EmbeddedProcedures::call(*this, *s.call, params, lazy)
                   : execute(s.sql, params, lazy);
        // Only the first result with columns is returned. Later ones are destroyed at the end of
        // their iteration, which removes them from m_results.
        if (rows && !first)
            first = std::move(rows);
    }
    if (transaction)
        transaction->commit();
    // A lazy result returned to the caller is buffered the next time the event loop runs, unless
    // it has finished by then.
    bufferWhenIdle();
    return first;
}

} // namespace data
