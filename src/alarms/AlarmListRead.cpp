#include "alarms/AlarmListRead.h"

#include "alarms/AckRules.h"
#include "data/Query.h"

namespace alarms {

namespace {

// Reads pages of the alarm list through one query into `read`.
class AlarmPageReader {
public:
    AlarmPageReader(data::Connection &connection, qint64 masterId, AlarmListRead &read)
        : m_query(connection, QStringLiteral("UniQueryAlarm")), m_masterId(masterId), m_read(read)
    {
    }

    // The dashboard calls an unnamed controller "단말기" and its place in the owner's list.
    void readDefaultNames()
    {
        QHash<qint64, QString> &names = m_read.cursor.unnamed;
        names.clear();
        setStatement(ownerControllersStatement(m_masterId));
        m_query.open();
        for (; !m_query.eof(); m_query.next())
            names.insert(m_query.asInteger(QStringLiteral("ControllerID")),
                         QStringLiteral("단말기") + QString::number(names.size() + 1));
        m_query.close();
    }

    // The next page (or pages, where the alarms without a start time begin).
    void readPage()
    {
        AlarmListCursor &cursor = m_read.cursor;
        const bool afterAStart = cursor.end && cursor.end->startTime;
        // From the last start time on: the rows of that time already listed come again and are
        // dropped, so the page asks for as many more.
        const QList<qint64> known = afterAStart ? cursor.endRun : QList<qint64>();
        int added = readRows(
            alarmListStatement(m_masterId, AlarmPageRows + int(known.size()), cursor.end), known);
        // A short page after a start time ends the alarms that have one; those without come last.
        if (added < AlarmPageRows && afterAStart)
            added = readRows(alarmsWithoutStartStatement(m_masterId, AlarmPageRows), {});
        cursor.complete = added < AlarmPageRows;
    }

private:
    void setStatement(const QStringList &lines)
    {
        m_query.close();
        m_query.clear();
        for (const QString &line : lines)
            m_query.add(line);
    }

    // Appends the rows of `statement` but those whose keys are in `known`; returns the number
    // appended.
    int readRows(const QStringList &statement, const QList<qint64> &known)
    {
        AlarmListCursor &cursor = m_read.cursor;
        setStatement(statement);
        m_query.open();
        int added = 0;
        const QString no = QStringLiteral("No"), start = QStringLiteral("StartTime");
        for (; !m_query.eof(); m_query.next()) {
            const qint64 key = m_query.asInteger(no);
            if (known.contains(key))
                continue;
            QString name = m_query.asText(QStringLiteral("ControllerName"));
            if (name.isEmpty())
                name = cursor.unnamed.value(m_query.asInteger(QStringLiteral("ControllerID")));
            const bool acknowledged = !m_query.isNull(QStringLiteral("AckTime"));
            AlarmRow row{key,
                         name,
                         m_query.asText(start),
                         m_query.asText(QStringLiteral("ErrCode")),
                         m_query.asText(QStringLiteral("EndTime")),
                         acknowledged ? ackLine(m_query.asText(QStringLiteral("AckName")),
                                                m_query.asDateTime(QStringLiteral("AckTime")),
                                                m_query.asText(QStringLiteral("AckComment")))
                                      : QString()};
            const std::optional<QString> startTime =
                m_query.isNull(start) ? std::nullopt : std::optional(row.startTime);
            if (!cursor.end || cursor.end->startTime != startTime)
                cursor.endRun.clear();
            cursor.endRun << key;
            cursor.end = AlarmListPosition{startTime, key};
            m_read.rows.push_back(std::move(row));
            ++added;
        }
        m_query.close();
        return added;
    }

    data::Query m_query;
    qint64 m_masterId;
    AlarmListRead &m_read;
};

// Runs `read` and keeps what it threw in the answer: the rows read before stay.
template <class Read> void keepingFailure(AlarmListRead &answer, Read read)
{
    try {
        read();
    } catch (const std::exception &) {
        answer.failure = std::current_exception();
        answer.cursor.complete = true;
    }
}

} // namespace

AlarmListRead readAlarmList(data::Connection &connection, qint64 masterId, int listed)
{
    AlarmListRead answer;
    keepingFailure(answer, [&] {
        AlarmPageReader reader(connection, masterId, answer);
        reader.readDefaultNames();
        do
            reader.readPage();
        while (!answer.cursor.complete && int(answer.rows.size()) < listed);
    });
    return answer;
}

AlarmListRead readMoreAlarms(data::Connection &connection, qint64 masterId, AlarmListCursor cursor)
{
    AlarmListRead answer{{}, std::move(cursor), {}};
    keepingFailure(answer, [&] { AlarmPageReader(connection, masterId, answer).readPage(); });
    return answer;
}

} // namespace alarms
