#include "data/SqlText.h"

namespace data {

QString sqlText(const QString &value)
{
    return QLatin1Char('\'') + QString(value).replace(u'\'', QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace data
