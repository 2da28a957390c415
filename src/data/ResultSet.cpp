#include "data/ResultSet.h"

#include <cstring>

namespace data {

int ResultSet::columnIndex(const QString &name)
{
    // Callers read the same few fields in every row, usually through the same string literal.
    for (const Resolved &r : m_resolved) {
        if (r.name.size() == name.size() && (r.name.constData() == name.constData() ||
                                             std::memcmp(r.name.constData(), name.constData(),
                                                         size_t(name.size()) * sizeof(QChar)) == 0))
            return r.index;
    }
    int index = -1;
    const int count = columnCount();
    for (int c = 0; c < count; ++c) {
        if (columnName(c).compare(name, Qt::CaseInsensitive) == 0) {
            index = c;
            break;
        }
    }
    m_resolved.push_back({name, index});
    return index;
}

} // namespace data
