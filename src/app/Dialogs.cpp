#include "app/Dialogs.h"

#include "app/FileNameIconProvider.h"

#include <QFileDialog>
#include <QMessageBox>

namespace app {

// The console's own caption; an empty title would show the program's file name ("tarvine").
QString QtDialogs::title() const
{
    const QString caption = m_parent ? m_parent->window()->windowTitle() : QString();
    return caption.isEmpty() ? QStringLiteral("Vantrel PC 버전") : caption;
}

void QtDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtDialogs::confirm(const QString &text, Icon icon)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    title(), text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::saveFileName(const QString &title, const QString &suggestedName,
                                const QString &filter)
{
    // Qt's own dialog, never the desktop's: only it takes an icon provider, and the desktop's
    // dialogs read the listed files to guess their types just as Qt's default provider does.
    FileNameIconProvider icons;
    QFileDialog dialog(m_parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    const QFileInfo suggested(suggestedName);
    if (suggested.isAbsolute())
        dialog.setDirectory(suggested.absolutePath());
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace app
