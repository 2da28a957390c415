#pragma once

#include "app/Services.h"

#include <QDateTime>
#include <QStringList>
#include <deque>

class QTemporaryDir;

namespace data {
class Worker;
}

namespace testing {

// Records every box the console shows and answers questions and file dialogs from a script.
// An unscripted question is answered No; an unscripted file dialog is cancelled.
class ScriptedDialogs : public app::Dialogs {
public:
    QStringList messages;          // texts of showMessage, in order
    QStringList questions;         // texts of every Yes/No question, in order
    std::deque<bool> answers;      // next answers, Yes = true
    std::deque<QString> fileNames; // next save-file answers
    QStringList fileDialogs;       // suggested names of every save-file dialog
    QStringList fileDialogTitles;  // and their titles
    QStringList fileDialogFilters; // and their name filters

    void showMessage(const QString &text) override { messages.append(text); }
    bool confirm(const QString &text, Icon) override;
    QString saveFileName(const QString &title, const QString &suggestedName,
                         const QString &filter) override;
};

class SettableClock : public app::Clock {
public:
    QDateTime current = QDateTime(QDate(2026, 12, 12), QTime(12, 0));
    QDateTime now() const override { return current; }
};

class SettableInternet : public app::InternetStatus {
public:
    bool up = true;
    bool connected() const override { return up; }
};

// Plays nothing; remembers what was asked of it.
class RecordingPlayer : public app::AlarmPlayer {
public:
    State current = State::Stopped;
    QString path;
    QStringList calls; // "play", "stop"

    void setFile(const QString &file) override { path = file; }
    QString file() const override { return path; }
    State state() const override { return current; }
    void play() override;
    void stop() override;
};

// Services for a test: documents and embedded database in the given folder, download off,
// every seam a double. Pointers to the doubles stay valid while the Services (or the window
// that took them) live.
struct TestServices {
    app::Services services;
    ScriptedDialogs *dialogs = nullptr;
    SettableClock *clock = nullptr;
    SettableInternet *internet = nullptr;
    RecordingPlayer *player = nullptr;

    explicit TestServices(const QString &folder);
};

// A disk that is full for this process: while it lives, no file can grow beyond `bytes` (a write
// past it fails as on a full disk, EFBIG, instead of ending the process with SIGXFSZ).
class FullDisk {
public:
    explicit FullDisk(qint64 bytes);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    quint64 m_previous;
};

// Opens the worker's connection and waits until it is open, as in a console that has been running:
// opening the embedded file completes its schema, which would undo a test's damage done after.
bool openWorkerConnection(data::Worker &worker);

} // namespace testing
