/*
 * Turns a T-SQL batch into SQLite statements. The text is cut into tokens that keep every
 * character, and the tokens are split into statements. Each statement is either parsed as an EXEC
 * procedure call, or passed through the rewrites (TOP to LIMIT, function names, UPDATE SET
 * targets, date-time values) and joined back into text. Since joining tokens gives the input back
 * exactly, a rewrite changes only the tokens it matches, and spacing and comments stay in place.
 * render shows the adapted batch as one text.
 */
#include "data/TsqlAdapter.h"

#include "data/DateTimeText.h"

#include <algorithm>

namespace data {

namespace {

// Space and Comment tokens are kept so join can rebuild the text, and significant() lets the
// rewrites look past them.
enum class Kind { Space, Comment, Word, Number, String, QuotedName, Parameter, Punct };

struct Token {
    Kind kind;
    QString text;

    // Kind and text must both match, the text case-insensitively, so isWord("select") matches
    // Select and SELECT alike.
    bool is(Kind k, QLatin1StringView t) const
    {
        return kind == k && text.compare(t, Qt::CaseInsensitive) == 0;
    }
    bool isWord(QLatin1StringView t) const { return is(Kind::Word, t); }
    // tokenize makes every Punct token one character, so the first character decides.
    bool isPunct(char c) const { return kind == Kind::Punct && text.at(0) == QLatin1Char(c); }
    bool significant() const { return kind != Kind::Space && kind != Kind::Comment; }
};

using Tokens = std::vector<Token>;

// # may start a word, so a temporary table name such as #work stays one Word. $ may follow a
// word's first character but not start it.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'#';
}
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$';
}

// Every branch moves i past at least one character and the pieces abut, so join(tokenize(s)) == s
// for any s.
Tokens tokenize(const QString &s)
{
    Tokens tokens;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // push takes the text from from up to the current i, so each branch first moves i to its
    // token's end.
    auto push = [&](Kind kind, qsizetype from) { tokens.push_back({kind, s.mid(from, i - from)}); };
    while (i < n) {
        const qsizetype from = i;
        const QChar c = s.at(i);
        if (c.isSpace()) {
            while (i < n && s.at(i).isSpace())
                ++i;
            push(Kind::Space, from);
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            // A line comment stops before its newline, which then starts the next Space token.
            while (i < n && s.at(i) != u'\n')
                ++i;
            push(Kind::Comment, from);
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            push(Kind::Comment, from);
        } else if (c == u'\'') {
            ++i;
            // Inside a string, '' is an escaped quote and does not end it: 'it''s' is one String
            // token. A string with no closing quote runs to the end of the text.
            while (i < n) {
                if (s.at(i) == u'\'') {
                    if (i + 1 < n && s.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Kind::String, from);
        } else if (c == u'"' || c == u'[') {
            // "Order Details" or [Order Details] is one QuotedName token, so words inside it are
            // never taken as keywords.
            const QChar close = c == u'"' ? u'"' : u']';
            const qsizetype end = s.indexOf(close, i + 1);
            i = end < 0 ? n : end + 1;
            push(Kind::QuotedName, from);
        } else if ((c == u':' || c == u'@') && i + 1 < n && isWordStart(s.at(i + 1))) {
            i += 2;
            while (i < n && isWordChar(s.at(i)))
                ++i;
            push(Kind::Parameter, from);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s.at(i)))
                ++i;
            push(Kind::Word, from);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            // Digits and dots run together. An exponent is taken only when a digit follows e, e+
            // or e-, so 1.5e3 is one Number, while in 2e the e starts a Word.
            while (i < n && (s.at(i).isDigit() || s.at(i) == u'.'))
                ++i;
            if (i < n && (s.at(i) == u'e' || s.at(i) == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (s.at(j) == u'+' || s.at(j) == u'-'))
                    ++j;
                if (j < n && s.at(j).isDigit()) {
                    i = j;
                    while (i < n && s.at(i).isDigit())
                        ++i;
                }
            }
            push(Kind::Number, from);
        } else {
            // Anything else, operators included, is a one-character Punct, so <= is two tokens.
            ++i;
            push(Kind::Punct, from);
        }
    }
    return tokens;
}

// Concatenates the token texts. With no token changed, this is the original input.
QString join(const Tokens &tokens)
{
    QString out;
    for (const Token &t : tokens)
        out += t.text;
    return out;
}

// Strips the quotes and undoes the doubling: 'O''Neil' gives O'Neil. A literal with no closing
// quote loses only its opening one.
QString unquote(const QString &literal)
{
    QString inner = literal.mid(1, literal.size() - (literal.endsWith(u'\'') ? 2 : 1));
    return inner.replace(QStringLiteral("''"), QStringLiteral("'"));
}

// Index of the next significant token at or after i, or tokens.size().
size_t nextSignificant(const Tokens &t, size_t i)
{
    while (i < t.size() && !t[i].significant())
        ++i;
    return i;
}

// ---- batches -------------------------------------------------------------------------------

bool startsStatement(const Token &word)
{
    // Only these words split a batch where no semicolon stands. Other statements are cut only at a
    // semicolon.
    static const QLatin1StringView starters[] = {
        QLatin1StringView("INSERT"), QLatin1StringView("UPDATE"), QLatin1StringView("DELETE"),
        QLatin1StringView("SELECT"), QLatin1StringView("EXEC"),   QLatin1StringView("EXECUTE")};
    for (QLatin1StringView s : starters)
        if (word.isWord(s))
            return true;
    return false;
}

// Cuts the tokens into statements at top-level semicolons, and wherever a statement word starts a
// new statement. The semicolons are dropped, and a statement holding only spaces and comments is
// left out.
std::vector<Tokens> splitBatch(const Tokens &tokens)
{
    std::vector<Tokens> statements(1);
    // Parenthesis depth keeps sub-queries from splitting, as in WHERE Id IN (SELECT Id FROM t).
    // The depth > 0 check keeps a stray ')' from making it negative.
    int depth = 0;
    const Token *first = nullptr;    // first word of the current statement
    const Token *previous = nullptr; // previous significant token
    for (const Token &t : tokens) {
        if (t.isPunct('('))
            ++depth;
        else if (t.isPunct(')') && depth > 0)
            --depth;
        // A top-level ';' closes the statement and is not kept. first and previous reset, so the
        // next word starts the new statement.
        if (depth == 0 && t.isPunct(';')) {
            statements.emplace_back();
            first = previous = nullptr;
            continue;
        }
        // A starter word splits only once the current statement has a first word. For example,
        // "UPDATE t SET a = 1 SELECT a FROM t" becomes two statements.
        if (depth == 0 && t.kind == Kind::Word && first && startsStatement(t)) {
            bool split = true;
            if (t.isWord(QLatin1StringView("SELECT"))) {
                // INSERT ... SELECT and UNION [ALL] SELECT continue the statement.
                split = !first->isWord(QLatin1StringView("INSERT")) &&
                        !(previous && (previous->isWord(QLatin1StringView("UNION")) ||
                                       previous->isWord(QLatin1StringView("ALL")) ||
                                       previous->isWord(QLatin1StringView("EXCEPT")) ||
                                       previous->isWord(QLatin1StringView("INTERSECT"))));
            } else if (previous && previous->isWord(QLatin1StringView("ON"))) {
                split = false; // ON DELETE / ON UPDATE
            }
            if (split) {
                statements.emplace_back();
                first = nullptr;
            }
        }
        // The starter word itself goes into the new statement, and first is set from it just
        // below.
        statements.back().push_back(t);
        if (t.significant()) {
            if (!first)
                first = &t;
            previous = &t;
        }
    }
    std::vector<Tokens> result;
    for (Tokens &s : statements) {
        bool empty = true;
        for (const Token &t : s)
            empty = empty && !t.significant();
        if (!empty)
            result.push_back(std::move(s));
    }
    return result;
}

// ---- rewrites --------------------------------------------------------------------------------

// SELECT [DISTINCT|ALL] TOP n / TOP (n) ... -> SELECT ... LIMIT n at the end of that SELECT.
void rewriteTop(Tokens &t)
{
    // Each SELECT, nested ones included, is checked in turn. "SELECT TOP 5 Name FROM T" becomes
    // "SELECT Name FROM T LIMIT 5": LIMIT goes after T, then TOP, its blank, 5 and the next blank
    // are erased.
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isWord(QLatin1StringView("SELECT")))
            continue;
        size_t j = nextSignificant(t, i + 1);
        if (j < t.size() &&
            (t[j].isWord(QLatin1StringView("DISTINCT")) || t[j].isWord(QLatin1StringView("ALL"))))
            j = nextSignificant(t, j + 1);
        if (j >= t.size() || !t[j].isWord(QLatin1StringView("TOP")))
            continue;
        const size_t top = j;
        size_t k = nextSignificant(t, j + 1);
        QString count;
        size_t last = 0;
        // TOP (n) is taken only when the parentheses hold one number or parameter. An expression
        // such as TOP (@a + 1) leaves count empty and the SELECT unchanged.
        if (k < t.size() && t[k].isPunct('(')) {
            const size_t v = nextSignificant(t, k + 1);
            const size_t close = v < t.size() ? nextSignificant(t, v + 1) : t.size();
            if (close < t.size() && t[close].isPunct(')') &&
                (t[v].kind == Kind::Number || t[v].kind == Kind::Parameter)) {
                count = t[v].text;
                last = close;
            }
        } else if (k < t.size() && (t[k].kind == Kind::Number || t[k].kind == Kind::Parameter)) {
            count = t[k].text;
            last = k;
        }
        if (count.isEmpty())
            continue;
        // End of this SELECT: the parenthesis that closes its level, or the statement's end.
        int depth = 0;
        size_t end = t.size();
        // depth-- == 0 finds the first ')' without a matching '(' after the count. In WHERE x IN
        // (SELECT TOP 1 y FROM u), LIMIT goes just before that ')'.
        for (size_t m = last + 1; m < t.size(); ++m) {
            if (t[m].isPunct('('))
                ++depth;
            else if (t[m].isPunct(')') && depth-- == 0) {
                end = m;
                break;
            }
        }
        size_t insertAt = end;
        // Trailing spaces and comments are stepped back over, so LIMIT follows the last real
        // token, ahead of a final newline or comment.
        while (insertAt > last + 1 && !t[insertAt - 1].significant())
            --insertAt;
        // The inserted Word carries its own leading blank, so it never fuses with the token before
        // it.
        t.insert(t.begin() + long(insertAt), Token{Kind::Word, QStringLiteral(" LIMIT ") + count});
        // Drop the blank after the count as well when one stands before TOP.
        size_t eraseEnd = last + 1;
        // Erasing the second blank leaves "SELECT Name", not "SELECT  Name", with two blanks.
        if (top > 0 && t[top - 1].kind == Kind::Space && eraseEnd < t.size() &&
            t[eraseEnd].kind == Kind::Space)
            ++eraseEnd;
        // The insert lies at or after last + 1, so top still indexes TOP when erasing.
        t.erase(t.begin() + long(top), t.begin() + long(eraseEnd));
    }
}

// Function names are changed only where a '(' follows the word, so a column named Format is left
// alone.
void rewriteFunctions(Tokens &t)
{
    for (size_t i = 0; i < t.size(); ++i) {
        // The compare is case-sensitive, so only an upper-case N directly before a string is
        // dropped. After the erase, i sits on the string, which the loop then steps over.
        if (t[i].kind == Kind::Word && t[i].text.compare(QLatin1StringView("N")) == 0 &&
            i + 1 < t.size() && t[i + 1].kind == Kind::String) {
            t.erase(t.begin() + long(i)); // N'text': SQLite's texts are Unicode already
            continue;
        }
        if (t[i].kind != Kind::Word)
            continue;
        const size_t open = nextSignificant(t, i + 1);
        if (open >= t.size() || !t[open].isPunct('('))
            continue;
        // Renamed in place, so the arguments and their spacing stay as they were.
        if (t[i].isWord(QLatin1StringView("ISNULL")))
            t[i].text = QStringLiteral("IFNULL");
        else if (t[i].isWord(QLatin1StringView("FORMAT")))
            t[i].text = QStringLiteral("tsql_format");
        else if (t[i].isWord(QLatin1StringView("GETDATE"))) {
            // GETDATE() - n  ->  tsql_adddays(GETDATE(), -n)
            const size_t close = nextSignificant(t, open + 1);
            if (close >= t.size() || !t[close].isPunct(')'))
                continue;
            const size_t op = nextSignificant(t, close + 1);
            if (op >= t.size() || !(t[op].isPunct('-') || t[op].isPunct('+')))
                continue;
            const size_t number = nextSignificant(t, op + 1);
            if (number >= t.size() || t[number].kind != Kind::Number)
                continue;
            // GETDATE() + 3 gives tsql_adddays(GETDATE(), 3). The whole call becomes the GETDATE
            // token's text, and the tokens from its '(' through the number are erased. A GETDATE()
            // with no sign and number after it stays as it is.
            const QString sign = t[op].isPunct('-') ? QStringLiteral("-") : QString();
            t[i].text = QStringLiteral("tsql_adddays(GETDATE(), ") + sign + t[number].text +
                        QStringLiteral(")");
            t.erase(t.begin() + long(i) + 1, t.begin() + long(number) + 1);
        }
    }
}

// UPDATE t SET t.a = ..., t.b = ... -> SET a = ..., b = ...
void rewriteUpdateTargets(Tokens &t)
{
    // Only a statement whose first significant word is UPDATE is touched. It stops at the first
    // top-level FROM or WHERE after SET.
    const size_t first = nextSignificant(t, 0);
    if (first >= t.size() || !t[first].isWord(QLatin1StringView("UPDATE")))
        return;
    // Depth is counted so that a comma inside a call, such as ISNULL(x, 0), does not mark a new
    // target.
    int depth = 0;
    bool inSet = false;
    bool atTarget = false;
    for (size_t i = first + 1; i < t.size(); ++i) {
        const Token &tok = t[i];
        if (!tok.significant())
            continue;
        if (tok.isPunct('('))
            ++depth;
        else if (tok.isPunct(')'))
            --depth;
        if (depth != 0)
            continue;
        if (tok.isWord(QLatin1StringView("SET"))) {
            inSet = atTarget = true;
            continue;
        }
        if (!inSet)
            continue;
        if (tok.isWord(QLatin1StringView("FROM")) || tok.isWord(QLatin1StringView("WHERE")))
            return;
        if (tok.isPunct(',')) {
            atTarget = true;
            continue;
        }
        if (atTarget && (tok.kind == Kind::Word || tok.kind == Kind::QuotedName)) {
            const size_t dot = nextSignificant(t, i + 1);
            if (dot < t.size() && t[dot].isPunct('.')) {
                // The qualifier and its dot are erased. --i plus the loop's ++i brings i to the
                // column name, and atTarget is cleared below, so only one qualifier is stripped.
                t.erase(t.begin() + long(i), t.begin() + long(dot) + 1);
                --i;
            }
        }
        // Any token after a target position ends it until the next top-level comma.
        atTarget = false;
    }
}

// ---- date-time values --------------------------------------------------------------------------

// The date-time columns of the schema. Only a value that meets one of them is a date-time; any
// other text of date-time shape (a password, a name) is stored exactly as typed.
bool isDateColumn(const Token &tok)
{
    static const QLatin1StringView columns[] = {
        QLatin1StringView("CheckDate"),       QLatin1StringView("StartTime"),
        QLatin1StringView("EndTime"),         QLatin1StringView("CheckTime"),
        QLatin1StringView("WritingDateTime"), QLatin1StringView("ModifiedDateTime"),
        QLatin1StringView("InsertTime"),      QLatin1StringView("reg_date"),
        QLatin1StringView("RequestTime"),     QLatin1StringView("DoneTime")};
    // A bracketed [CheckDate] is a QuotedName, so it does not match here.
    if (tok.kind != Kind::Word)
        return false;
    return std::any_of(std::begin(columns), std::end(columns),
                       [&](QLatin1StringView c) { return tok.isWord(c); });
}

bool isComparison(const Token &tok)
{
    // Single-character tests: <>, >= and != arrive as runs of these tokens, which the caller steps
    // over.
    return tok.isPunct('=') || tok.isPunct('<') || tok.isPunct('>') || tok.isPunct('!');
}

// Index of the previous significant token before i, or t.size() when there is none.
size_t previousSignificant(const Tokens &t, size_t i)
{
    while (i > 0) {
        --i;
        if (t[i].significant())
            return i;
    }
    return t.size();
}

// The value at i stands in "column <op> value", "value <op> column", "column BETWEEN value" or
// "column BETWEEN x AND value" with a date-time column.
bool comparedWithDateColumn(const Tokens &t, size_t i)
{
    // First looks left: over comparisons to a column, over "x AND" to BETWEEN and its column, or
    // over BETWEEN to its column. Then looks right, over comparisons to a column that may be
    // qualified. For :b in "EndTime BETWEEN :a AND :b", the look goes back over AND and :a to
    // BETWEEN, then to EndTime.
    const size_t end = t.size();
    size_t p = previousSignificant(t, i);
    if (p < end && isComparison(t[p])) {
        while (p < end && isComparison(t[p]))
            p = previousSignificant(t, p);
        if (p < end && isDateColumn(t[p]))
            return true;
    } else if (p < end && t[p].isWord(QLatin1StringView("AND"))) {
        // Skips exactly one token as the lower bound before expecting BETWEEN.
        p = previousSignificant(t, previousSignificant(t, p));
        if (p < end && t[p].isWord(QLatin1StringView("BETWEEN")))
            p = previousSignificant(t, p);
        else
            p = end;
    } else if (p < end && t[p].isWord(QLatin1StringView("BETWEEN"))) {
        p = previousSignificant(t, p);
    } else {
        p = end;
    }
    if (p < end && isDateColumn(t[p]))
        return true;
    size_t n = nextSignificant(t, i + 1);
    if (n >= end || !isComparison(t[n]))
        return false;
    while (n < end && isComparison(t[n]))
        n = nextSignificant(t, n + 1);
    // A qualified column: T.EndTime.
    const size_t dot = n < end ? nextSignificant(t, n + 1) : end;
    if (dot < end && t[dot].isPunct('.'))
        n = nextSignificant(t, dot + 1);
    return n < end && isDateColumn(t[n]);
}

// INSERT INTO table(columns) VALUES(values): the values that go into date-time columns.
void markInsertedDates(const Tokens &t, std::vector<bool> &dates)
{
    // Pairs the column list with the VALUES list by position. A value is marked only when it is a
    // single significant token. INSERT INTO Log(Id, InsertTime) VALUES(:id, :t) marks :t but not
    // :id, and a value spanning several tokens stays unmarked.
    const size_t first = nextSignificant(t, 0);
    if (first >= t.size() || !t[first].isWord(QLatin1StringView("INSERT")))
        return;
    size_t i = first;
    // The first '(' after INSERT is read as the column list. In INSERT INTO t VALUES(...), no
    // VALUES keyword follows that list, so nothing is marked.
    while (i < t.size() && !t[i].isPunct('('))
        ++i;
    std::vector<bool> dateColumns;
    for (++i; i < t.size() && !t[i].isPunct(')'); ++i) {
        if (t[i].isPunct(','))
            continue;
        if (t[i].significant())
            dateColumns.push_back(isDateColumn(t[i]));
    }
    i = nextSignificant(t, i + 1);
    if (i >= t.size() || !t[i].isWord(QLatin1StringView("VALUES")))
        return;
    i = nextSignificant(t, i + 1);
    if (i >= t.size() || !t[i].isPunct('('))
        return;
    int depth = 0;
    size_t column = 0;
    size_t single = t.size(); // the one token of the current value, if it is one
    int tokens = 0;
    for (++i; i < t.size(); ++i) {
        const Token &tok = t[i];
        if (!tok.significant())
            continue;
        // Only a ')' or ',' at depth 0 ends a value, so commas inside a nested call belong to that
        // value.
        const bool closes = depth == 0 && tok.isPunct(')');
        if (closes || (depth == 0 && tok.isPunct(','))) {
            // Values beyond the end of the column list are never marked.
            if (tokens == 1 && column < dateColumns.size() && dateColumns[column])
                dates[single] = true;
            ++column;
            tokens = 0;
            if (closes)
                return;
            continue;
        }
        if (tok.isPunct('('))
            ++depth;
        else if (tok.isPunct(')'))
            --depth;
        single = i;
        ++tokens;
    }
}

// A date-time literal that meets a date-time column becomes the stored form; a parameter there
// is converted when the statement runs (tsql_datetime).
void rewriteDateTimeValues(Tokens &t)
{
    // dates is indexed by token. The marks stay valid because this loop changes only token texts,
    // never the number of tokens.
    std::vector<bool> dates(t.size(), false);
    markInsertedDates(t, dates);
    for (size_t i = 0; i < t.size(); ++i) {
        Token &tok = t[i];
        if (tok.kind != Kind::String && tok.kind != Kind::Parameter)
            continue;
        if (!dates[i] && !comparedWithDateColumn(t, i))
            continue;
        if (tok.kind == Kind::Parameter) {
            tok.text = QStringLiteral("tsql_datetime(") + tok.text + QLatin1Char(')');
            continue;
        }
        QString inner = unquote(tok.text);
        // The text is replaced only when normalizeDateTimeText returns true. It is then re-quoted
        // in its normalized form; otherwise it stays as typed.
        if (normalizeDateTimeText(inner))
            tok.text = QLatin1Char('\'') + inner + QLatin1Char('\'');
    }
}

// ---- Exec ------------------------------------------------------------------------------------

std::optional<ProcedureCall> parseExec(const Tokens &t)
{
    // Works on significant tokens only, so comments and line breaks within the call do not matter.
    // Any part that does not fit returns nothing, and the statement then goes through the rewrites
    // as plain SQL. Examples are an expression as a value, an @variable as a value, or a missing
    // comma.
    std::vector<const Token *> s;
    for (const Token &tok : t)
        if (tok.significant())
            s.push_back(&tok);
    if (s.size() < 2 ||
        !(s[0]->isWord(QLatin1StringView("EXEC")) || s[0]->isWord(QLatin1StringView("EXECUTE"))))
        return std::nullopt;
    size_t i = 1;
    ProcedureCall call;
    // [database.][schema.]procedure
    for (;;) {
        if (i >= s.size() || (s[i]->kind != Kind::Word && s[i]->kind != Kind::QuotedName))
            return std::nullopt;
        call.procedure = s[i]->text;
        if (s[i]->kind == Kind::QuotedName)
            call.procedure = call.procedure.mid(1, call.procedure.size() - 2);
        ++i;
        if (i < s.size() && s[i]->isPunct('.'))
            ++i;
        else
            break;
    }
    while (i < s.size()) {
        ProcedureArgument arg;
        // "@name =" before a value names the argument. Without it the argument is positional and
        // its name stays empty.
        if (s[i]->kind == Kind::Parameter && s[i]->text.startsWith(u'@') && i + 1 < s.size() &&
            s[i + 1]->isPunct('=')) {
            arg.name = s[i]->text.mid(1);
            i += 2;
        }
        if (i >= s.size())
            return std::nullopt;
        // N'text': a Unicode text, as every text is here.
        if (s[i]->kind == Kind::Word && s[i]->text.compare(QLatin1StringView("N")) == 0 &&
            i + 1 < s.size() && s[i + 1]->kind == Kind::String)
            ++i;
        bool negative = false;
        // A minus directly before a number is folded into it, so -5 parses as the integer -5. A
        // minus before anything else fails the parse below.
        if (s[i]->isPunct('-') && i + 1 < s.size() && s[i + 1]->kind == Kind::Number) {
            negative = true;
            ++i;
        }
        const Token &v = *s[i];
        if (v.kind == Kind::Parameter && v.text.startsWith(u':')) {
            arg.parameter = v.text.mid(1);
        } else if (v.kind == Kind::String) {
            arg.literal = unquote(v.text);
        } else if (v.kind == Kind::Number) {
            const QString number = negative ? QLatin1Char('-') + v.text : v.text;
            bool isInteger = false;
            // A number that toLongLong accepts becomes a qint64. One it rejects, such as 2.5, 1e3
            // or an overflowing value, becomes a double.
            const qint64 integer = number.toLongLong(&isInteger);
            arg.literal = isInteger ? QVariant(integer) : QVariant(number.toDouble());
        } else if (v.isWord(QLatin1StringView("NULL"))) {
            arg.literal = QVariant();
        } else {
            return std::nullopt;
        }
        call.arguments.push_back(std::move(arg));
        ++i;
        // After each value, only a comma or the end of the statement may follow.
        if (i < s.size()) {
            if (!s[i]->isPunct(','))
                return std::nullopt;
            ++i;
        }
    }
    return call;
}

// Writes a call back as EXEC text with only the last part of the procedure name. Texts are
// re-quoted with doubled quotes, and numbers are printed as QVariant prints them. Save with @Id =
// 5 and the text O'Neil gives EXEC Save @Id = 5, 'O''Neil'.
QString renderCall(const ProcedureCall &call)
{
    QString out = QStringLiteral("EXEC ") + call.procedure;
    bool first = true;
    for (const ProcedureArgument &a : call.arguments) {
        out += first ? QStringLiteral(" ") : QStringLiteral(", ");
        first = false;
        if (!a.name.isEmpty())
            out += QLatin1Char('@') + a.name + QStringLiteral(" = ");
        if (!a.parameter.isEmpty())
            out += QLatin1Char(':') + a.parameter;
        else if (a.literal.isNull())
            out += QStringLiteral("NULL");
        else if (a.literal.typeId() == QMetaType::QString)
            out += QLatin1Char('\'') + a.literal.toString().replace(u'\'', QStringLiteral("''")) +
                   QLatin1Char('\'');
        else
            out += a.literal.toString();
    }
    return out;
}

} // namespace

// Each statement is adapted on its own: one that parses as EXEC gets call, any other gets sql.
// rewriteFunctions runs before the date-time step and drops the N before strings, so a literal
// then has its operator, not N, as the token before it.
std::vector<AdaptedStatement> TsqlAdapter::adapt(const QString &tsql)
{
    std::vector<AdaptedStatement> out;
    for (Tokens &statement : splitBatch(tokenize(tsql))) {
        AdaptedStatement adapted;
        adapted.call = parseExec(statement);
        if (!adapted.call) {
            rewriteTop(statement);
            rewriteFunctions(statement);
            rewriteUpdateTargets(statement);
            rewriteDateTimeValues(statement);
            // trimmed() drops the blanks a split leaves at the statement's edges, such as the
            // newline after a semicolon.
            adapted.sql = join(statement).trimmed();
        }
        out.push_back(std::move(adapted));
    }
    return out;
}

// "SELECT TOP 1 a FROM t; EXEC p 1" renders as "SELECT a FROM t LIMIT 1" and "EXEC p 1", joined by
// ";" and a newline.
QString TsqlAdapter::render(const QString &tsql)
{
    QStringList parts;
    for (const AdaptedStatement &s : adapt(tsql))
        parts << (s.call ? renderCall(*s.call) : s.sql);
    return parts.join(QStringLiteral(";\n"));
}

} // namespace data
