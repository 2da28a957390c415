#pragma once

#include <QIODevice>
#include <QSaveFile>
#include <QString>
#include <functional>

namespace app {

// A file the console writes whole or not at all (exports, downloaded resources). The bytes go to a
// temporary file beside `path`, which replaces the old file only once every byte was written and
// flushed to the disk. Until then, and whenever a write, the flush or the replacement fails, the
// old file stays as it was and the temporary one is removed.
//
// The writer is itself the device writers write to: it remembers a write that failed or stopped
// short (a full disk) even when the writer did not look at the result, and writes go straight to
// the file, so nothing waits in a buffer to fail unseen when the file is put in place.
// Failures throw ConsoleError: a Korean text for the operator naming the file, the system's own
// text for the log memo.
class WholeFileWriter : public QIODevice {
public:
    explicit WholeFileWriter(const QString &path); // opens the temporary file; throws
    ~WholeFileWriter() override;

    // Runs `write` on this device, then commit(). When `write` throws after a failed write, the
    // file's failure is thrown in place of whatever `write` made of it; other errors (a database
    // error while reading the rows) leave as they are. The old file stays in both cases.
    void writeWith(const std::function<void(QIODevice &)> &write);

    // Flushes to the disk and puts the new file in place of the old one; throws.
    void commit();

    // The permissions the new file gets; throws.
    void setPermissions(QFileDevice::Permissions permissions);

    // The operator's text of a file that could not be written.
    static QString failureText(const QString &path);

    // Writers that patch what they wrote before (a zip's local headers) move in the file.
    bool seek(qint64 position) override;
    qint64 size() const override { return m_file.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    [[noreturn]] void fail(const QString &technical);

    QSaveFile m_file;
    QString m_failure; // the first failed write's text; empty while every write succeeded
};

} // namespace app
