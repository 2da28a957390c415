#include "app/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace app {

void QtDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtDialogs::confirm(const QString &text, Icon icon)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    QString(), text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::saveFileName(const QString &title, const QString &suggestedName,
                                const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, title, suggestedName, filter);
}

} // namespace app
