#pragma once

#include <QString>
#include <stdexcept>

namespace data {

// What kind of trouble a database failure is, as far as the operator is concerned. Every back end
// maps its own error codes to one of these (failureKindOfSqlite, failureKindOfSqlState), so the
// console shows the same Korean message for the same trouble whatever the database.
enum class FailureKind {
    Other,       // anything else (a statement the server rejected for its syntax, a bad field)
    Unreachable, // no connection: server down, file cannot be opened, login refused
    Busy,        // locked or busy: another program holds the data
    Full,        // no space left for the write
    Damaged,     // the database file is damaged or is not a database at all
    Refused,     // a rule of the database refused the change (unique key, constraint)
};

// Every failure of the database layer: no connection, a rejected statement, a bad field name.
// message() is the driver's or server's own text, for the log memo; what the operator reads is
// operatorText() (failureText of the kind, or a text the thrower chose for the operator).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message, FailureKind kind = FailureKind::Other)
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind)
    {
    }
    QString message() const { return m_message; }
    FailureKind kind() const { return m_kind; }

    // The file or server concerned, named in the operator's message of a damaged database.
    const QString &where() const { return m_where; }
    DatabaseError &at(const QString &where)
    {
        m_where = where;
        return *this;
    }

    // A Korean text written for the operator by the thrower (a duplicate ID, an empty statement).
    DatabaseError &withOperatorText(const QString &text)
    {
        m_operatorText = text;
        return *this;
    }
    QString operatorText() const;

private:
    QString m_message;
    FailureKind m_kind;
    QString m_where;
    QString m_operatorText;
};

// The Korean message of a kind of failure; `where` names the file of an embedded database that
// is damaged or cannot be opened.
QString failureText(FailureKind kind, const QString &where = {});

// SQLite result codes (primary or extended) and ODBC SQLSTATEs (with the server's native error
// number where the state alone says too little) mapped to a kind.
FailureKind failureKindOfSqlite(int resultCode);
FailureKind failureKindOfSqlState(const QString &sqlState, int nativeError = 0);

} // namespace data
