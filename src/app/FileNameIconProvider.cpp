#include "app/FileNameIconProvider.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace app {

namespace {

// The type a file's name suggests; an empty (invalid) type when the name says nothing.
QMimeType typeByName(const QFileInfo &info)
{
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(info.fileName());
    return types.isEmpty() ? QMimeType() : types.first();
}

} // namespace

QIcon FileNameIconProvider::icon(const QFileInfo &info) const
{
    if (info.isDir())
        return icon(Folder);
    const QIcon plain = icon(File);
    if (!info.isFile())
        return plain;
    const QMimeType type = typeByName(info);
    if (!type.isValid())
        return plain;
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), plain));
}

QString FileNameIconProvider::type(const QFileInfo &info) const
{
    if (!info.isFile())
        return QAbstractFileIconProvider::type(info); // folders and drives: no file is read
    const QMimeType type = typeByName(info);
    const QMimeType shown =
        type.isValid()
            ? type
            : QMimeDatabase().mimeTypeForName(QStringLiteral("application/octet-stream"));
    return shown.comment().isEmpty() ? shown.name() : shown.comment();
}

} // namespace app
