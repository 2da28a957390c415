#include "app/CodePage949.h"

#include <iconv.h>

namespace app {

namespace {

// The whole input through iconv, or false at the first byte it cannot convert.
bool convert(const char *to, const char *from, QByteArray input, QByteArray &output)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    output = QByteArray(input.size() * 2 + 4, '\0');
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    char *out = output.data();
    size_t outLeft = size_t(output.size());
    const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    if (result == size_t(-1) || inLeft != 0)
        return false;
    output.truncate(output.size() - qsizetype(outLeft));
    return true;
}

} // namespace

QString fromCodePage949(const QByteArray &bytes, bool *ok)
{
    QByteArray utf8;
    const bool converted = convert("UTF-8", "CP949", bytes, utf8);
    if (ok)
        *ok = converted;
    return converted ? QString::fromUtf8(utf8) : QString();
}

QByteArray toCodePage949(const QString &text, bool *ok)
{
    QByteArray out;
    const bool converted = convert("CP949", "UTF-8", text.toUtf8(), out);
    if (ok)
        *ok = converted;
    return converted ? out : QByteArray();
}

} // namespace app
