#include "alarms/AlarmRows.h"

namespace alarms {

QString endTimeCaption(const QString &endTime)
{
    return QStringLiteral("~ ") + endTime;
}

void AlarmRows::clear()
{
    m_rows.clear();
    m_texts.clear();
    m_offsets.assign(1, 0);
    m_shared.clear();
    m_emptyText = storeShared(QString());
}

void AlarmRows::append(const AlarmRow &row)
{
    if (m_offsets.empty())
        clear();
    m_rows.push_back({row.no, storeShared(row.controllerName), store(row.startTime),
                      storeShared(row.errCode),
                      row.endTime.isEmpty() ? m_emptyText : store(row.endTime),
                      row.ack.isEmpty() ? m_emptyText : store(row.ack)});
}

void AlarmRows::squeeze()
{
    m_rows.shrink_to_fit();
    m_texts.squeeze();
    m_offsets.shrink_to_fit();
}

AlarmRow AlarmRows::at(int row) const
{
    const Packed &packed = m_rows[size_t(row)];
    return {packed.no,        text(packed.name), text(packed.start),
            text(packed.err), text(packed.end),  text(packed.ack)};
}

size_t AlarmRows::footprint() const
{
    return m_rows.capacity() * sizeof(Packed) + size_t(m_texts.capacity()) +
           m_offsets.capacity() * sizeof(quint32) +
           size_t(m_shared.size()) * (sizeof(QString) + sizeof(quint32) + 16);
}

quint32 AlarmRows::store(const QString &text)
{
    m_texts.append(text.toUtf8());
    m_offsets.push_back(quint32(m_texts.size()));
    return quint32(m_offsets.size() - 2);
}

quint32 AlarmRows::storeShared(const QString &text)
{
    const auto found = m_shared.constFind(text);
    if (found != m_shared.constEnd())
        return found.value();
    const quint32 number = store(text);
    m_shared.insert(text, number);
    return number;
}

QString AlarmRows::text(quint32 number) const
{
    const quint32 from = m_offsets[number];
    return QString::fromUtf8(m_texts.constData() + from, qsizetype(m_offsets[number + 1] - from));
}

} // namespace alarms
