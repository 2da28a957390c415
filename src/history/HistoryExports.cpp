/*
 * Implements the four history exports behind the save buttons. Every handler refuses to start
 * while m_running is set and holds it through a RunningFlag for its whole run. It then takes its
 * data from the callbacks the owner installed (subject, table rows, renderer, alarm grid, template
 * path) and asks for a path. Finally it writes through a QSaveFile, mostly inside
 * runBehindOverlay. An unset callback gives empty data rather than an error. Failures are sorted
 * by failureMessage into a database message or a file message, and exportFinished is emitted when
 * an attempt ends. Cancelling the dialog skips that signal in all but the spreadsheet export.
 */
#include "history/HistoryExports.h"

#include "app/ConsoleError.h"
#include "app/Dialogs.h"
#include "app/ResourceDownload.h"
#include "app/Services.h"
#include "app/Shell.h"
#include "app/WaitDialog.h"
#include "data/Connection.h"
#include "history/CsvExport.h"
#include "history/ExportRun.h"
#include "history/WorkbookExport.h"

#include "data/DatabaseError.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QTimer>

namespace history {

namespace {

const QString SaveTitle = QStringLiteral("파일 저장");
const QString CsvFilter = QStringLiteral("CSV 파일 (*.csv);;모든 파일 (*.*)");
const QString WaitMessage = QStringLiteral("저장중입니다.");
const QString TemplateName = QStringLiteral("엑셀파일저장형식.xlsx");

// Opens the temporary file beside `path` that becomes `path` on commit().
void openForWriting(QSaveFile &file)
{
    // An open failure becomes a ConsoleError carrying the file's own error text. It is not a
    // DatabaseError, so the operator gets the file message.
    if (!file.open(QIODevice::WriteOnly))
        throw app::ConsoleError(file.errorString());
}

void commit(QSaveFile &file)
{
    // If commit fails, QSaveFile discards the temporary file, and the chosen name keeps whatever
    // it held before.
    if (!file.commit())
        throw app::ConsoleError(file.errorString());
}

// What the operator reads when an export fails: the database's failure by its kind; anything
// else went wrong with the file (a full disk, a folder without write permission, a name the file
// system refuses).
QString failureMessage(const std::exception &error)
{
    // A pointer dynamic_cast tests the kind without throwing. Classes derived from DatabaseError
    // match too.
    if (dynamic_cast<const data::DatabaseError *>(&error))
        return app::operatorMessageOf(error);
    return QStringLiteral("파일을 저장할 수 없습니다. 저장 위치와 남은 공간을 확인해 주세요.");
}

// Clears the running flag however the export ends.
struct RunningFlag {
    // The flag is set while this object lives and cleared by the destructor, whether the handler
    // returns early, finishes or throws.
    explicit RunningFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    bool &m_flag;
};

} // namespace

HistoryExports::HistoryExports(app::Shell &shell, QObject *parent) : QObject(parent), m_shell(shell)
{
    // The default path captures the shell by reference, so the shell must outlive this object. It
    // is evaluated anew at each spreadsheet export.
    m_templatePath = [&shell] {
        return app::ResourceDownload::pathOf(shell.services().config.documentsFolder, TemplateName);
    };
}

void HistoryExports::reportFailure(const std::exception &error)
{
    // The log gets the technical text after the "Export : " prefix, and the operator sees only the
    // message chosen by kind.
    m_shell.appendLog(QStringLiteral("Export : ") + app::messageOf(error));
    m_shell.ShowMessage(failureMessage(error));
}

QString HistoryExports::askPath(const QString &title, const QString &name, const QString &filter)
{
    // The dialog opens in the Documents folder with the proposed name.
    const QString documents = m_shell.services().config.documentsFolder;
    // With no Documents folder configured, the bare name is proposed. Otherwise the name is joined
    // to the folder, e.g. "D:/Docs" and "a.csv" give "D:/Docs/a.csv".
    return m_shell.dialogs().saveFileName(
        title, documents.isEmpty() ? name : QDir(documents).filePath(name), filter);
}

ExportSubject HistoryExports::subject() const
{
    // Without a subject callback the subject has controller 0 and empty texts, so the proposed
    // name is just "__" plus the ending.
    return m_subject ? m_subject() : ExportSubject();
}

QString HistoryExports::proposedName(const ExportSubject &subject, const QString &ending)
{
    // left(10) keeps the date part of "yyyy-MM-dd hh:mm:ss". Device "A1" with the ending ".jpg"
    // gives "A1_yyyy-MM-dd_yyyy-MM-dd.jpg" before safeFileName.
    return safeFileName(subject.deviceName + u'_' + subject.fromText.left(10) + u'_' +
                        subject.toText.left(10) + ending);
}

void HistoryExports::ButtonGraphCSVClick()
{
    // A click while any of the exports runs is ignored.
    if (m_running)
        return;
    RunningFlag running(m_running);
    // The subject is read once, so the proposed name and the request describe the same period.
    const ExportSubject what = subject();
    const QString path =
        askPath(SaveTitle, proposedName(what, QStringLiteral("_상세3.csv")), CsvFilter);
    if (path.isEmpty())
        return;
    // The rows are read on the worker through a connection of its own to the same server, so the
    // window keeps painting while a year of samples is written.
    data::DatabaseEndpoint endpoint = m_shell.UniConnection1().endpoint();
    const QString server = m_shell.UniConnection1().server();
    const HistoryCsvRequest request{what.controllerId, what.deviceName, what.modelName,
                                    what.fromText, what.toText};
    try {
        runBehindOverlay(m_shell.waitDialog(), WaitMessage, [&] {
            data::Connection connection(endpoint);
            connection.setServer(server);
            QSaveFile file(path);
            openForWriting(file);
            writeHistoryCsv(connection, request, file);
            // Commit comes only after every row has been written. If an exception skips it, the
            // QSaveFile is destroyed uncommitted and its temporary file is discarded.
            commit(file);
        });
    } catch (const std::exception &error) {
        // Whatever escapes runBehindOverlay lands here, both database failures and file failures.
        reportFailure(error);
    }
    emit exportFinished();
}

void HistoryExports::ButtonGraphCSV1Click()
{
    if (m_running)
        return;
    RunningFlag running(m_running);
    // The grid is copied into plain string lists on the GUI thread before the dialog opens, so the
    // worker never reads the model. Without a grid, both lists stay empty.
    const QAbstractItemModel *grid = m_alarmGrid ? m_alarmGrid() : nullptr;
    QStringList headers;
    QList<QStringList> rows;
    if (grid) {
        for (int c = 0; c < grid->columnCount(); ++c)
            headers.append(grid->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells.append(grid->index(r, c).data().toString());
            rows.append(cells);
        }
    }
    const QString path =
        askPath(SaveTitle, proposedName(subject(), QStringLiteral("_상세1.csv")), CsvFilter);
    if (path.isEmpty())
        return;
    try {
        runBehindOverlay(m_shell.waitDialog(), WaitMessage, [&] {
            QSaveFile file(path);
            openForWriting(file);
            const QByteArray bytes = alarmListCsv(headers, rows);
            // A short write counts as a failure, so the file is never committed partly written.
            if (file.write(bytes) != bytes.size())
                throw app::ConsoleError(file.errorString());
            commit(file);
        });
    } catch (const std::exception &error) {
        reportFailure(error);
    }
    emit exportFinished();
}

void HistoryExports::ButtonGraphCSV2Click()
{
    if (m_running)
        return;
    // The spreadsheet starts after the click has returned.
    QTimer::singleShot(0, this, &HistoryExports::writeSpreadsheet);
}

void HistoryExports::writeSpreadsheet()
{
    if (m_running)
        return;
    RunningFlag running(m_running);
    const QString templatePath = m_templatePath ? m_templatePath() : QString();
    const QString missing = QStringLiteral("프로그램을 재 실행하여 시도해주세요.");
    // A missing template shows the restart message and ends the attempt before any dialog opens.
    if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile()) {
        m_shell.ShowMessage(missing);
        emit exportFinished();
        return;
    }
    // The table as it is now: a new period loaded meanwhile does not change the file.
    const std::shared_ptr<const HistoryTableRows> rows =
        m_rows ? m_rows() : std::make_shared<HistoryTableRows>();
    const QString path = askPath(QStringLiteral("저장할 위치를 선택하세요"),
                                 proposedName(subject(), QStringLiteral("_상세2.xlsx")),
                                 QStringLiteral("Excel 파일 (*.xlsx);;모든 파일 (*.*)"));
    if (!path.isEmpty()) {
        try {
            runBehindOverlay(m_shell.waitDialog(), WaitMessage, [&] {
                QSaveFile file(path);
                openForWriting(file);
                writeTableWorkbook(templatePath, *rows, file);
                commit(file);
            });
        } catch (const TemplateMissing &) {
            m_shell.ShowMessage(missing);
        } catch (const std::exception &error) {
            reportFailure(error);
        }
    }
    emit exportFinished();
}

void HistoryExports::ButtonGraphSaveClick()
{
    // Without a renderer nothing happens, and no exportFinished is emitted either.
    if (m_running || !m_renderChart)
        return;
    RunningFlag running(m_running);
    const ExportSubject what = subject();
    const QString path = askPath(SaveTitle, proposedName(what, QStringLiteral(".jpg")),
                                 QStringLiteral("JPG 파일 (*.jpg);;모든 파일 (*.*)"));
    if (path.isEmpty())
        return;
    // Rendering and writing run right here on the GUI thread, so the wait dialog is shown
    // directly. It is hidden on both the failure path and the success path.
    m_shell.waitDialog().Show(WaitMessage);
    try {
        const QImage image = m_renderChart(what.deviceName + u", " + what.modelName);
        // The format the name's ending names; a name without one is saved as JPEG.
        QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
        if (format.isEmpty())
            format = "jpg";
        QSaveFile file(path);
        openForWriting(file);
        QImageWriter writer(&file, format);
        if (!writer.write(image))
            throw app::ConsoleError(writer.errorString());
        commit(file);
    } catch (const std::exception &error) {
        m_shell.waitDialog().Hide();
        reportFailure(error);
        emit exportFinished();
        return;
    }
    m_shell.waitDialog().Hide();
    emit exportFinished();
}

} // namespace history
