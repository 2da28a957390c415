#include "data/CodePage949.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace data {

namespace {

bool isAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Length in bytes of the UTF-8 sequence that starts with this byte.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

void convert(QStringView text, QByteArray &out)
{
    QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter on this system: keep ASCII, mark the rest as unknown.
        for (const QChar c : text)
            if (!c.isLowSurrogate())
                out.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
        return;
    }
    char *in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    char buffer[256];
    while (inLeft > 0) {
        char *dst = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &dst, &outLeft);
        out.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (result == size_t(-1) && errno != E2BIG) {
            // A character without a code in the code page (or a broken sequence): '?' in its
            // place, then go on after it.
            out.append('?');
            const size_t skip =
                std::min(inLeft, size_t(sequenceLength(static_cast<unsigned char>(*in))));
            in += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
}

// The whole input through iconv, or false at the first byte it cannot convert.
bool convertExactly(const char *to, const char *from, QByteArray input, QByteArray &output)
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
    const bool converted = convertExactly("UTF-8", "CP949", bytes, utf8);
    if (ok)
        *ok = converted;
    return converted ? QString::fromUtf8(utf8) : QString();
}

QByteArray toCodePage949Exactly(const QString &text, bool *ok)
{
    QByteArray out;
    const bool converted = convertExactly("CP949", "UTF-8", text.toUtf8(), out);
    if (ok)
        *ok = converted;
    return converted ? out : QByteArray();
}

QByteArray toCodePage949(QStringView text)
{
    QByteArray out;
    appendCodePage949(text, out);
    return out;
}

void appendCodePage949(QStringView text, QByteArray &out)
{
    if (isAscii(text)) {
        out.append(text.toLatin1());
        return;
    }
    convert(text, out);
}

} // namespace data
