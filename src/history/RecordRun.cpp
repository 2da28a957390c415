#include "history/RecordRun.h"

#include "app/ConsoleError.h"
#include "app/ConsoleState.h"
#include "app/Shell.h"
#include "app/WaitDialog.h"
#include "app/WholeFileWriter.h"
#include "data/DatabaseError.h"
#include "history/RecordPdf.h"

#include <QTimer>

namespace history {

namespace {

const QString WaitMessage = QStringLiteral("기록지를 만드는 중입니다.");

} // namespace

RecordRun::RecordRun(app::Shell &shell, QObject *parent) : QObject(parent), m_shell(shell) {}

QString RecordRun::failureMessage(const std::exception &error)
{
    QString reason;
    if (dynamic_cast<const data::DatabaseError *>(&error))
        reason = app::operatorMessageOf(error);
    else if (dynamic_cast<const app::ConsoleError *>(&error))
        reason =
            QStringLiteral("파일을 저장할 수 없습니다. 저장 위치와 남은 공간을 확인해 주세요.");
    else
        reason = QStringLiteral("제어기 정보를 읽을 수 없습니다.");
    return QStringLiteral("기록지를 만들지 못했습니다: ") + reason;
}

void RecordRun::start(std::vector<RecordRequest> requests, const QString &path)
{
    if (m_running || requests.empty())
        return;
    m_running = true;
    m_requests = std::move(requests);
    m_sheets.clear();
    m_sheets.reserve(m_requests.size());
    m_path = path;
    m_shell.waitDialog().Show(WaitMessage);
    QTimer::singleShot(0, this, &RecordRun::readNext);
}

void RecordRun::readNext()
{
    const std::size_t done = m_sheets.size();
    if (done == m_requests.size()) {
        write();
        return;
    }
    if (m_requests.size() > 1) {
        m_shell.waitDialog().Show(WaitMessage +
                                  QStringLiteral(" (%1/%2)").arg(done + 1).arg(m_requests.size()));
    }
    try {
        m_sheets.push_back(readRecordSheet(m_shell.UniConnection1(), m_requests[done]));
    } catch (const std::exception &error) {
        fail(error);
        return;
    }
    QTimer::singleShot(0, this, &RecordRun::readNext);
}

void RecordRun::write()
{
    try {
        const QString loginId = m_shell.signIn().LoginID;
        const RecordIssue issue{serverTime(m_shell.UniConnection1()), loginId};
        // The old file stays unless the whole record was written and flushed.
        app::WholeFileWriter(m_path).writeWith([&](QIODevice &out) {
            try {
                writeRecordPdf(out, m_sheets, issue);
            } catch (const std::runtime_error &error) {
                throw app::ConsoleError(QString::fromStdString(error.what()));
            }
            // Kept before the file takes its name: no record leaves the console unlogged.
            for (const RecordSheet &sheet : m_sheets)
                logIssuedSheet(m_shell.UniConnection1(), sheet, loginId);
        });
    } catch (const std::exception &error) {
        fail(error);
        return;
    }
    end(true);
}

void RecordRun::fail(const std::exception &error)
{
    m_shell.appendLog(QStringLiteral("Record : ") + app::messageOf(error));
    m_shell.waitDialog().Hide();
    m_shell.ShowMessage(failureMessage(error));
    end(false);
}

void RecordRun::end(bool written)
{
    m_shell.waitDialog().Hide();
    m_requests.clear();
    m_sheets.clear();
    m_running = false;
    emit finished(written);
}

} // namespace history
