// Start to the sign-in window: the console started as a process until its window's first paint
// (bench_startup_console, the console's main with the same libraries), against a bare Qt window of
// the same size started the same way (bench_startup_bare), alternating, on the embedded database
// of an empty Documents folder with the FTP download off. The figure is the CPU time the started
// process used (user and system, the loading of its libraries included): on a shared machine the
// wall clock measures the neighbours as much as the start. The wall-clock medians and the shared
// libraries each has loaded at its first paint go to the output. A third start, not judged, is the
// bare window showing two lines of Korean text in the console's font: the part of the distance
// that any window drawing Korean text pays.
//
//   bench_startup [--runs N] [--smoke]      exit code 1 when the median ratio is over 2
#include "BenchConsole.h"
#include "BenchReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

// CPU time (user and system) used by the finished child processes so far, in ms.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Start {
    double ms = -1; // CPU; -1: the process failed
    double wallMs = -1;
    QStringList size;
    QString libraries;
};

Start start(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TARVINE_DOCUMENTS"), folder);
    environment.insert(QStringLiteral("TARVINE_DB"),
                       QStringLiteral("sqlite:") +
                           QDir(folder).filePath(QStringLiteral("Tarvine.db")));
    environment.insert(QStringLiteral("TARVINE_FTP"), QStringLiteral("off"));
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = childrenCpuMs();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    const QStringList printed =
        QString::fromLatin1(process.readAllStandardOutput()).simplified().split(u' ');
    if (printed.size() != 3)
        return {};
    const double wall = double(clock.nsecsElapsed()) / 1e6;
    return {childrenCpuMs() - cpuBefore, wall, printed.mid(0, 2), printed.at(2)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    bench::Report report(application.arguments());
    const int runs =
        bench::argument(application.arguments(), QStringLiteral("--runs"), report.runs(15));
    const QString folder = QCoreApplication::applicationDirPath();
    const QString console = folder + QStringLiteral("/bench_startup_console");
    const QString bare = folder + QStringLiteral("/bench_startup_bare");
    QTemporaryDir documents;

    // The first start creates the database and the settings; it also gives the window's size.
    const Start first = start(console, {}, documents.path());
    if (first.ms < 0) {
        std::printf("bench_startup: the console's start failed\n");
        return 2;
    }
    QStringList textArguments = first.size;
    textArguments << QStringLiteral("text");
    bench::Runs consoleRuns, bareRuns, textRuns, consoleWall, bareWall;
    QString bareLibraries;
    for (int i = 0; i < runs; ++i) {
        const Start c = start(console, {}, documents.path());
        const Start b = start(bare, first.size, documents.path());
        const Start t = start(bare, textArguments, documents.path());
        if (c.ms < 0 || b.ms < 0 || t.ms < 0) {
            std::printf("bench_startup: a start failed\n");
            return 2;
        }
        bareLibraries = b.libraries;
        consoleRuns.add(c.ms);
        consoleWall.add(c.wallMs);
        bareWall.add(b.wallMs);
        bareRuns.add(b.ms);
        textRuns.add(t.ms);
    }
    std::printf("shared libraries loaded at the first paint: console %s, bare window %s\n"
                "wall clock, medians: console %.0f ms, bare window %.0f ms\n",
                qPrintable(first.libraries), qPrintable(bareLibraries), consoleWall.median(),
                bareWall.median());
    report.ratio(QStringLiteral("start to the sign-in window, %1 x %2 (CPU)")
                     .arg(first.size.at(0), first.size.at(1)),
                 consoleRuns, QStringLiteral("bare Qt window"), bareRuns, 2.0);
    // Not judged: how much of the distance to the bare window any Korean text costs.
    report.shown(QStringLiteral("bare Qt window with two lines of Korean text (CPU)"), textRuns,
                 QStringLiteral("bare Qt window"), bareRuns);
    return report.exitCode();
}
