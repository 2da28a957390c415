#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace alarms {

// What one row of the alarm list shows.
struct AlarmRow {
    qint64 no = 0; // key of the Alarm row
    QString controllerName;
    QString startTime;
    QString errCode;
    QString endTime; // empty while the alarm goes on
    QString ack;     // the acknowledgement's line; empty while unacknowledged

    bool ended() const { return !endTime.isEmpty(); }
    bool acknowledged() const { return !ack.isEmpty(); }
};

// The lower right text of a row: "~ " and the end time, "~ " alone while the alarm goes on.
QString endTimeCaption(const QString &endTime);

// The rows of one load, kept compactly: a year of alarms over many controllers is tens of
// thousands of rows, while only the dozen on screen are ever turned back into texts. Each row is
// a key and four text numbers; the texts live as UTF-8 in one buffer, and controller names and
// alarm texts, which repeat from row to row, are stored once.
class AlarmRows {
public:
    void clear();
    void append(const AlarmRow &row);
    // Gives back the room kept for further rows once a load is complete.
    void squeeze();

    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    AlarmRow at(int row) const;
    qint64 no(int row) const { return m_rows[size_t(row)].no; }
    bool ended(int row) const { return m_rows[size_t(row)].end != m_emptyText; }
    bool acknowledged(int row) const { return m_rows[size_t(row)].ack != m_emptyText; }
    QString endTime(int row) const { return text(m_rows[size_t(row)].end); }

    // Memory held by the rows and their texts, in bytes.
    size_t footprint() const;

private:
    struct Packed {
        qint64 no;
        quint32 name, start, err, end, ack; // text numbers
    };
    quint32 store(const QString &text);
    quint32 storeShared(const QString &text);
    QString text(quint32 number) const;

    std::vector<Packed> m_rows;
    QByteArray m_texts;             // every text, one after the other
    std::vector<quint32> m_offsets; // start of text n in m_texts; one more entry for the end
    QHash<QString, quint32> m_shared;
    quint32 m_emptyText = 0;
};

} // namespace alarms
