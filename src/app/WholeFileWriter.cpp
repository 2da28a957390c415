/*
 * Writes a file through QSaveFile while acting as the QIODevice that callers write to. writeData
 * passes bytes straight to the temporary file and records the first failure, writeWith runs the
 * caller's writing and then commit, and commit flushes, syncs to disk and puts the file in place.
 * Every failure goes through fail, which discards the temporary file, closes this device and
 * throws ConsoleError with an operator text and a technical text.
 */
#include "app/WholeFileWriter.h"

#include "app/ConsoleError.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace app {

WholeFileWriter::WholeFileWriter(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(m_file.errorString());
    // This device must be open as well, so that QIODevice::write accepts data and forwards it to
    // writeData.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

WholeFileWriter::~WholeFileWriter() = default; // an uncommitted temporary file is removed

QString WholeFileWriter::failureText(const QString &path)
{
    return QStringLiteral("파일을 저장하지 못했습니다. 기존 파일은 그대로 남아 있습니다.\n"
                          "저장 공간과 쓰기 권한을 확인해 주세요.\n") +
           QDir::toNativeSeparators(path);
}

void WholeFileWriter::fail(const QString &technical)
{
    m_file.cancelWriting();
    QIODevice::close();
    throw ConsoleError(
        failureText(m_file.fileName()),
        QStringLiteral("Unable to write to %1: %2").arg(m_file.fileName(), technical));
}

bool WholeFileWriter::seek(qint64 position)
{
    // Both positions move together, so this device's position stays equal to the file's.
    return m_file.seek(position) && QIODevice::seek(position);
}

qint64 WholeFileWriter::readData(char *, qint64)
{
    // The device is write-only, so every read reports an error.
    return -1;
}

qint64 WholeFileWriter::writeData(const char *data, qint64 size)
{
    // Once a write has failed, every later write is refused, so the recorded reason stays that of
    // the first failure.
    if (!m_failure.isEmpty())
        return -1;
    // A write the system cut short is tried again for the rest, which then fails with the reason.
    qint64 written = 0;
    while (written < size) {
        const qint64 n = m_file.write(data + written, size - written);
        if (n <= 0) {
            m_failure = m_file.errorString();
            // When QSaveFile gives no text, the system's errno text is used.
            if (m_failure.isEmpty())
                m_failure = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        written += n;
    }
    return written;
}

void WholeFileWriter::writeWith(const std::function<void(QIODevice &)> &write)
{
    try {
        write(*this);
    } catch (...) {
        // A recorded write failure replaces whatever the caller threw, so the operator sees the
        // file's reason.
        if (!m_failure.isEmpty())
            fail(m_failure);
        m_file.cancelWriting();
        // Other exceptions leave unchanged, after the temporary file is dropped.
        throw;
    }
    commit();
}

void WholeFileWriter::setPermissions(QFileDevice::Permissions permissions)
{
    if (!m_file.setPermissions(permissions))
        fail(m_file.errorString());
}

void WholeFileWriter::commit()
{
    if (!m_failure.isEmpty())
        fail(m_failure);
    if (!m_file.flush())
        fail(m_file.errorString());
    // A disk that runs out of room may only say so when the data is forced out.
    if (::fsync(m_file.handle()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!m_file.commit())
        fail(m_file.errorString());
    // This device closes only after the new file is in place.
    QIODevice::close();
}

} // namespace app
