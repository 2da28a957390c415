/*
 * Builds the audit page's widgets and drives its two actions. The widgets are a heading with the
 * back label and the "CSV 저장" button, and a read-only, row-selecting table over an AuditLogModel.
 * open() points the model at readAuditPage over the shell's UniConnection1 for the signed-in
 * owner, then activates the page. The CSV button asks for a file name and writes every row through
 * writeAuditCsv inside app::WholeFileWriter while the wait dialog is shown.
 */
#include "audit/AuditScreen.h"

#include "app/Clock.h"
#include "app/ConsoleState.h"
#include "app/Dialogs.h"
#include "app/Services.h"
#include "app/Shell.h"
#include "app/WaitDialog.h"
#include "app/WholeFileWriter.h"
#include "audit/AuditRows.h"
#include "data/Connection.h"
#include "widgets/ClickableLabel.h"
#include "widgets/RoundedRectangle.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace audit {

// The model is parented to this object, and this object to the page, so the page's object tree
// owns both.
AuditScreen::AuditScreen(app::Shell &shell, QWidget *page)
    : QObject(page), m_shell(shell), m_rows(new AuditLogModel(this))
{
    auto *layout = new QVBoxLayout(page);
    const widgets::ScreenHeading heading =
        widgets::makeScreenHeading(QStringLiteral("Audit"), QStringLiteral("변경 기록"), page);
    m_back = heading.back;
    m_csv = new QPushButton(QStringLiteral("CSV 저장"), page);
    m_csv->setObjectName(QStringLiteral("ButtonAuditCsv"));
    connect(m_csv, &QPushButton::clicked, this, &AuditScreen::ButtonAuditCsvClick);
    heading.line->addWidget(m_csv);
    layout->addLayout(heading.line);

    // A view over the model paints only the rows on screen; the model reads further pages as
    // the view scrolls towards its end.
    m_grid = new QTableView(page);
    m_grid->setObjectName(QStringLiteral("GridAudit"));
    m_grid->setModel(m_rows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setWordWrap(false);
    layout->addWidget(m_grid, 1);

    // Errors from pages read while scrolling reach the operator through the shell, just as a
    // failing first page does in open().
    m_rows->onReadFailure([this](const std::exception &error) { m_shell.showError(error); });
}

void AuditScreen::open()
{
    data::Connection &connection = m_shell.UniConnection1();
    const qint32 masterId = m_shell.signIn().LoginMasterID;
    try {
        // The reader holds a reference to the shell's connection and a copy of the owner's ID
        // taken now. A later open() replaces the reader with a new one.
        m_rows->reload([&connection, masterId](std::optional<qint64> before, int count) {
            return readAuditPage(connection, masterId, before, count);
        });
    } catch (const std::exception &error) {
        m_shell.showError(error);
        return;
    }
    // Column widths are taken from the first page only; pages read later do not resize them.
    m_grid->resizeColumnsToContents();
    m_grid->scrollToTop();
    m_shell.activate(app::Page::Audit);
}

void AuditScreen::ButtonAuditCsvClick()
{
    // The suggested name carries today's date from the shell's clock, in the form
    // 변경기록_yyyy-MM-dd.csv.
    const QString name = QStringLiteral("변경기록_") +
                         m_shell.clock().today().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".csv");
    const QString documents = m_shell.services().config.documentsFolder;
    // Without a configured documents folder, the dialog gets the bare file name.
    const QString path = m_shell.dialogs().saveFileName(
        QStringLiteral("저장"), documents.isEmpty() ? name : QDir(documents).filePath(name),
        QStringLiteral("CSV 파일 (*.csv);;모든 파일 (*.*)"));
    // An empty path means the operator cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    data::Connection &connection = m_shell.UniConnection1();
    const qint32 masterId = m_shell.signIn().LoginMasterID;
    m_shell.waitDialog().Show(QStringLiteral("저장중입니다."));
    try {
        app::WholeFileWriter(path).writeWith(
            [&](QIODevice &out) { writeAuditCsv(connection, masterId, out); });
    } catch (const std::exception &error) {
        // The wait dialog is hidden on both paths, here before the error is shown.
        m_shell.waitDialog().Hide();
        m_shell.showError(error);
        return;
    }
    m_shell.waitDialog().Hide();
}

} // namespace audit
