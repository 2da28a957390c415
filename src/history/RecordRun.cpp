#include "history/RecordRun.h"

#include "app/ConsoleError.h"
#include "app/ConsoleState.h"
#include "app/Shell.h"
#include "app/WaitDialog.h"
#include "app/WholeFileWriter.h"
#include "data/DatabaseError.h"
#include "data/Worker.h"
#include "history/RecordPdf.h"

namespace history {

namespace {

const QString WaitMessage = QStringLiteral("기록지를 만드는 중입니다.");

} // namespace

RecordRun::RecordRun(app::Shell &shell, QObject *parent) : QObject(parent), m_shell(shell)
{
    // A record whose screen is left (the sign-out included) is given up: nothing is written.
    shell.onPageChanged(this, [this](app::Page) {
        if (!m_running)
            return;
        m_shell.appendLog(QStringLiteral("Record : the screen was left, nothing written"));
        end(false);
    });
}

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
    ++m_run;
    m_requests = std::move(requests);
    m_sheets.clear();
    m_sheets.reserve(m_requests.size());
    m_path = path;
    m_shell.waitDialog().Show(WaitMessage);
    readNext();
}

// One controller a read on the worker connection; its sheet comes back and the next read
// starts. The last answer brings the database's time for the record's issue line.
void RecordRun::readNext()
{
    const std::size_t done = m_sheets.size();
    const quint64 run = m_run;
    const auto failed = [this, run](const std::exception &error) {
        if (run == m_run)
            fail(error);
        else
            m_shell.appendLog(QStringLiteral("Record (dropped) : ") + app::messageOf(error));
    };
    if (done == m_requests.size()) {
        m_shell.worker().post<QDateTime>(
            this, [](data::Connection &connection) { return serverTime(connection); },
            [this, run](QDateTime now) {
                if (run == m_run)
                    write(now);
            },
            failed);
        return;
    }
    if (m_requests.size() > 1) {
        m_shell.waitDialog().Show(WaitMessage +
                                  QStringLiteral(" (%1/%2)").arg(done + 1).arg(m_requests.size()));
    }
    m_shell.worker().post<RecordSheet>(
        this,
        [request = m_requests[done]](data::Connection &connection) {
            return readRecordSheet(connection, request);
        },
        [this, run](RecordSheet sheet) {
            if (run != m_run)
                return;
            m_sheets.push_back(std::move(sheet));
            readNext();
        },
        failed);
}

void RecordRun::write(const QDateTime &issued)
{
    try {
        const QString loginId = m_shell.signIn().LoginID;
        const RecordIssue issue{issued, loginId};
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
    ++m_run; // an answer still on its way is no longer wanted
    m_shell.waitDialog().Hide();
    m_requests.clear();
    m_sheets.clear();
    m_running = false;
    emit finished(written);
}

} // namespace history
