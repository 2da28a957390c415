/*
 * Writes text values as T-SQL Unicode literals, and finds the :Name placeholders of a statement
 * text. The placeholder search is one left-to-right scan that jumps over quoted parts and line
 * comments.
 */
#include "data/SqlText.h"

namespace data {

QString sqlText(const QString &value)
{
    return QStringLiteral("N'") + QString(value).replace(u'\'', QStringLiteral("''")) +
           QLatin1Char('\'');
}

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

std::vector<Placeholder> findPlaceholders(const QString &s)
{
    std::vector<Placeholder> found;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        // A quote with no closing partner hides everything from there to the end of the text.
        if (c == u'\'' || c == u'"') {
            const qsizetype end = s.indexOf(c, i + 1);
            i = end < 0 ? n : end; // a doubled quote just starts the next quoted part
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            const qsizetype end = s.indexOf(u'\n', i);
            // i stops on the newline itself and the loop's ++i steps past it. With no newline, the
            // rest of the text is comment.
            i = end < 0 ? n : end;
        } else if (c == u':' && i + 1 < n && isNameStart(s.at(i + 1)) &&
                   (i == 0 || !(isNameChar(s.at(i - 1)) || s.at(i - 1) == u':'))) {
            // The test on the preceding character keeps a::b and x:y from counting. In "WHERE Id =
            // :Id" the scan finds position 11, length 3, name Id.
            qsizetype end = i + 1;
            while (end < n && isNameChar(s.at(end)))
                ++end;
            found.push_back({i, end - i, s.mid(i + 1, end - i - 1)});
            // end - 1, so the loop's ++i resumes right after the name.
            i = end - 1;
        }
    }
    return found;
}

} // namespace data
