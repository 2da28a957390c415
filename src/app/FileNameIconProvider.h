#pragma once

#include <QAbstractFileIconProvider>

namespace app {

// Icons and type names of a file dialog's listing taken from the file names alone.
//
// Qt's own provider opens every listed file to guess its type from its first bytes. When the folder
// holds the embedded database, that open and close of Tarvine.db, -wal and -shm releases every
// POSIX lock this process holds on them, SQLite's included: another program closing the database
// then believes it is alone, checkpoints and deletes the -wal and -shm files the console still
// uses. So nothing here may open a file; a stat is all a listing needs.
class FileNameIconProvider : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};

} // namespace app
