#include "app/PrivateTempFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

namespace {

// A lock file younger than this may belong to a console that has just made its folder and is
// about to take the lock.
constexpr qint64 YoungSeconds = 10;

// The folder and its lock, held for the life of the process. The lock is an flock on an open
// descriptor: the system releases it however the process ends.
struct HeldFolder {
    QTemporaryDir dir{QDir::temp().filePath(QString::fromLatin1(PrivateTempFolder::Prefix))};
    int lock = -1;

    HeldFolder()
    {
        if (!dir.isValid())
            return;
        const QByteArray name = QFile::encodeName(dir.filePath(PrivateTempFolder::LockName));
        lock = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (lock >= 0)
            ::flock(lock, LOCK_EX);
    }
    ~HeldFolder()
    {
        if (lock >= 0)
            ::close(lock);
    }
};

// Whether nobody holds the folder's lock; an old lock file only (see YoungSeconds).
bool abandoned(const QString &folder)
{
    const QString lockPath = QDir(folder).filePath(PrivateTempFolder::LockName);
    const QFileInfo lockInfo(lockPath);
    if (!lockInfo.isFile() || lockInfo.isSymLink() ||
        lockInfo.lastModified().secsTo(QDateTime::currentDateTime()) < YoungSeconds)
        return false;
    const int fd = ::open(QFile::encodeName(lockPath).constData(),
                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    // Another descriptor's flock conflicts even within this process, so the own folder is held.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

QString PrivateTempFolder::path()
{
    static const HeldFolder folder;
    return folder.dir.isValid() ? folder.dir.path() : QString();
}

int PrivateTempFolder::removeAbandoned(const QString &tempRoot)
{
    const QDir root(tempRoot.isEmpty() ? QDir::tempPath() : tempRoot);
    const QFileInfoList folders =
        root.entryInfoList({QString::fromLatin1(Prefix) + u'*'},
                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    int removed = 0;
    for (const QFileInfo &folder : folders) {
        if (folder.ownerId() != ::getuid() || folder.isSymLink())
            continue;
        if (abandoned(folder.absoluteFilePath()) &&
            QDir(folder.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace app
