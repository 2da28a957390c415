/*
 * Reads and writes INI keys one at a time. readText loads and decodes the file's first MaxBytes
 * into lines, read scans those lines for the section and key, and write edits the line list in
 * memory and then replaces the whole file through WholeFileWriter. Every call reads the file
 * again, so nothing is cached between calls. The encoding that readText detects is passed on to
 * encodeText, so a code page 949 file stays in that encoding.
 */
#include "app/IniFile.h"

#include "app/ConsoleError.h"
#include "app/WholeFileWriter.h"
#include "data/CodePage949.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace app {

namespace {

// The file's lines without their break characters, and whether the bytes had to be decoded as code
// page 949.
struct FileText {
    QStringList lines;
    bool codePage949 = false;
};

// The text of the file's first MaxBytes; a line cut by that limit is dropped.
FileText readText(const QString &path)
{
    FileText text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return text;
    QByteArray bytes = file.read(IniFile::MaxBytes);
    // Not being at the end means the limit cut the file, so everything after the last '\n' is
    // dropped: a read ending in "A=1\nB=2" keeps "A=1\n", and a read with no break keeps nothing.
    if (!file.atEnd()) {
        const qsizetype lastBreak = bytes.lastIndexOf('\n');
        bytes.truncate(lastBreak < 0 ? 0 : lastBreak + 1);
    }
    // The UTF-8 byte-order mark is removed so that a first-line header such as "[Login]" still
    // starts with '['.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    // A stateless decoder reports an invalid sequence anywhere in the buffer; only then is code
    // page 949 tried, and if that also fails the UTF-8 text is kept with its replacement
    // characters.
    if (utf8.hasError()) {
        bool ok = false;
        const QString korean = data::fromCodePage949(bytes, &ok);
        if (ok) {
            decoded = korean;
            text.codePage949 = true;
        }
    }
    // After CRLF is normalised, the empty piece after a final break is removed, so "a\nb\n" gives
    // two lines and an empty file gives none.
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.lines = decoded.split(QLatin1Char('\n'));
    if (!text.lines.isEmpty() && text.lines.constLast().isEmpty())
        text.lines.removeLast();
    return text;
}

// The file's bytes: code page 949 when it was read so and everything still fits it.
QByteArray encodeText(const QString &text, bool codePage949)
{
    if (codePage949) {
        bool ok = false;
        // If any character has no code page 949 form, the whole file falls back to UTF-8 rather
        // than losing that character.
        const QByteArray bytes = data::toCodePage949Exactly(text, &ok);
        if (ok)
            return bytes;
    }
    return text.toUtf8();
}

// "[Name]" -> "Name"; empty for any other line.
QString sectionOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    // "[ Login ]" gives "Login"; "[]" gives empty text and so is not treated as a header.
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return {};
}

bool isKeyLine(const QString &line, const QString &key, QString *value = nullptr)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // The key is the text before the first '=', so a value may itself contain '='; comment lines
    // starting with ';' never match.
    if (equals < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(equals + 1).trimmed();
    return true;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::exists() const
{
    return QFileInfo::exists(m_path);
}

bool IniFile::oversized() const
{
    return QFileInfo(m_path).size() > MaxBytes;
}

bool IniFile::storable(const QString &value)
{
    return std::none_of(value.begin(), value.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

QString IniFile::read(const QString &section, const QString &key) const
{
    // Keys above the first header belong to no section; a section that appears twice is searched
    // in both places, and the first match wins.
    bool inSection = false;
    for (const QString &line : readText(m_path).lines) {
        const QString name = sectionOf(line);
        if (!name.isEmpty()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line, key, &value))
            return value;
    }
    return {};
}

void IniFile::write(const QString &section, const QString &key, const QString &value) const
{
    // The value is checked before anything is read, so a rejected value leaves the file untouched.
    if (!storable(value))
        throw ConsoleError(
            QStringLiteral("줄바꿈이나 제어 문자가 든 값은 설정 파일에 저장할 수 없습니다 (%1)")
                .arg(m_path));
    const bool existed = exists();
    FileText text = readText(m_path);
    QStringList &lines = text.lines;
    const QString entry = key + QLatin1Char('=') + value;

    qsizetype sectionStart = -1; // index of the section header
    qsizetype sectionEnd = -1;   // index after the section's last non-empty line
    bool written = false;
    // The loop stops at the key or at the next header after the section. For
    // "[Wifi]","ID=a","","[Alarm]", writing PW gives sectionStart 1 and sectionEnd 2, so "PW=x"
    // goes in before the blank line.
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        const QString name = sectionOf(lines.at(i));
        if (!name.isEmpty()) {
            if (sectionStart >= 0)
                break; // left our section without finding the key
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionStart = sectionEnd = i + 1;
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (isKeyLine(lines.at(i), key)) {
            lines[i] = entry;
            written = true;
        } else if (!lines.at(i).trimmed().isEmpty()) {
            sectionEnd = i + 1;
        }
    }
    if (!written) {
        if (sectionStart >= 0) {
            lines.insert(sectionEnd, entry);
        } else {
            // A new section is separated by one blank line from non-blank content above it.
            if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
                lines.append(QString());
            lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            lines.append(entry);
        }
    }

    // A full disk must leave the old file in place, never an empty or cut one.
    const QByteArray bytes =
        encodeText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), text.codePage949);
    WholeFileWriter file(m_path);
    // Only a file that this call creates gets owner-only permissions.
    if (!existed)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(bytes);
    file.commit();
}

} // namespace app
