/*
 * Maps SQLite result codes, and SQL Server SQLSTATEs with their native error numbers, to a
 * FailureKind. It also gives the Korean operator message for each kind. operatorText() returns the
 * thrower's own text when there is one and the kind's message otherwise.
 */
#include "data/DatabaseError.h"

#include <sqlite3.h>

namespace data {

QString DatabaseError::operatorText() const
{
    // An empty operator text counts as none, so the kind's message with where() is shown instead.
    return m_operatorText.isEmpty() ? failureText(m_kind, m_where) : m_operatorText;
}

QString failureText(FailureKind kind, const QString &where)
{
    switch (kind) {
    // A non-empty where marks a database file, so the message names the file on a second line and
    // says nothing about the internet.
    case FailureKind::Unreachable:
        // A file of the embedded database has nothing to do with the internet.
        return where.isEmpty()
                   ? QStringLiteral(
                         "데이터베이스에 연결할 수 없습니다. 인터넷 상태를 확인해 주세요")
                   : QStringLiteral("데이터베이스 파일을 열 수 없습니다\n") + where;
    case FailureKind::Busy:
        return QStringLiteral(
            "데이터베이스를 다른 작업이 사용 중입니다. 잠시 후 다시 시도해 주세요");
    case FailureKind::Full:
        return QStringLiteral("저장 공간이 부족하여 데이터베이스에 기록하지 못했습니다");
    case FailureKind::Damaged:
        return where.isEmpty() ? QStringLiteral("데이터베이스 파일이 손상되었습니다")
                               : QStringLiteral("데이터베이스 파일이 손상되었습니다\n") + where;
    case FailureKind::Refused:
        return QStringLiteral("데이터베이스 규칙에 맞지 않아 저장하지 못했습니다");
    case FailureKind::Other:
        break;
    }
    // Other, and any value outside the listed cases, ends here with the general message.
    return QStringLiteral("데이터베이스 작업 중 오류가 발생했습니다");
}

FailureKind failureKindOfSqlite(int resultCode)
{
    // The low byte of an extended SQLite code is its primary code, so extended codes land in the
    // same cases as their primary code.
    switch (resultCode & 0xFF) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
        return FailureKind::Unreachable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FailureKind::Busy;
    case SQLITE_FULL:
        return FailureKind::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FailureKind::Damaged;
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
        return FailureKind::Refused;
    default:
        return FailureKind::Other;
    }
}

FailureKind failureKindOfSqlState(const QString &sqlState, int nativeError)
{
    // The native number is checked first because it is more specific than the state. A deadlock
    // (1205) is Busy whatever state came with it.
    switch (nativeError) {
    case 1105: // filegroup full
    case 9002: // transaction log full
        return FailureKind::Full;
    case 1204: // out of locks
    case 1205: // deadlock victim
    case 1222: // lock request time-out
        return FailureKind::Busy;
    case 823:  // I/O error on a page
    case 824:  // page checksum failure
    case 5172: // file header damaged
        return FailureKind::Damaged;
    default:
        break;
    }
    // Upper-cased so that a state in lower case still matches these comparisons.
    const QString state = sqlState.toUpper();
    // The ODBC state classes: 08 is a connection failure, 28000 a refused login and HYT00 a
    // timeout.
    if (state.startsWith(QLatin1StringView("08")) || state == u"28000" || state == u"HYT00")
        return FailureKind::Unreachable;
    if (state.startsWith(QLatin1StringView("23")))
        return FailureKind::Refused;
    if (state == u"40001" || state == u"HYT01")
        return FailureKind::Busy;
    return FailureKind::Other;
}

} // namespace data
