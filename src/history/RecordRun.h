#pragma once

#include "history/RecordRead.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <exception>
#include <vector>

namespace app {
class Shell;
}

namespace history {

// Makes one temperature record PDF of one or more controllers. The controllers are read one at a
// time on the worker connection, so the window keeps repainting and the wait overlay counts them
// ("기록지를 만드는 중입니다. (3/30)"); each controller's samples are dropped once its sheet is
// made. Then the PDF is written through a temporary file that replaces the chosen name only when
// complete, and every sheet is kept in ReportLog. A failure shows "기록지를 만들지 못했습니다:
// {reason}" with the reason of its kind and writes nothing; the technical text goes to the log.
// Leaving the screen while the record is made gives it up without writing anything.
class RecordRun : public QObject {
    Q_OBJECT
public:
    explicit RecordRun(app::Shell &shell, QObject *parent = nullptr);

    bool isRunning() const { return m_running; }
    // Starts the record of `requests` into `path`; ignored while a record is being made.
    void start(std::vector<RecordRequest> requests, const QString &path);

    // The operator's text of a failure to make a record.
    static QString failureMessage(const std::exception &error);

signals:
    void finished(bool written); // after every attempt, written or not

private:
    void readNext();
    void write(const QDateTime &issued);
    void fail(const std::exception &error);
    void end(bool written);

    app::Shell &m_shell;
    bool m_running = false;
    quint64 m_run = 0; // an answer counts only while this is the number of its run
    std::vector<RecordRequest> m_requests;
    std::vector<RecordSheet> m_sheets;
    QString m_path;
};

} // namespace history
