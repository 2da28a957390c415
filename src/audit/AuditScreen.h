#pragma once

#include <QObject>

class QPushButton;
class QTableView;
class QWidget;

namespace app {
class Shell;
}
namespace widgets {
class ClickableLabel;
}

namespace audit {

class AuditLogModel;

// The page TabItemAudit, opened from the settings screen's "변 경 기 록" (administrators): the
// owner's audit rows newest first (time, person, controller, what, old -> new) in a table view
// over AuditLogModel, which reads a page of rows at a time as the view scrolls, and the export of
// all of them as CSV.
class AuditScreen : public QObject {
    Q_OBJECT
public:
    AuditScreen(app::Shell &shell, QWidget *page);

    widgets::ClickableLabel *TextAuditBack() const { return m_back; }
    AuditLogModel &rows() const { return *m_rows; }
    QTableView *GridAudit() const { return m_grid; }

public slots:
    // Reads the newest page of the signed-in owner's rows and shows the page. A failing read
    // shows its message and leaves the screen where it was.
    void open();
    void ButtonAuditCsvClick(); // "CSV 저장"

private:
    app::Shell &m_shell;
    widgets::ClickableLabel *m_back;
    AuditLogModel *m_rows;
    QTableView *m_grid;
    QPushButton *m_csv;
};

} // namespace audit
