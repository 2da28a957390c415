#include "app/Dialogs.h"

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
    return QFileDialog::getSaveFileName(m_parent, title, suggestedName, filter);
}

} // namespace app
