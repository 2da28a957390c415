// One start timed by bench_startup, as a process of its own: built as bench_startup_console it is
// the console's own main (the same libraries, the same services), built as bench_startup_bare a
// bare Qt window, or with `text` a bare window showing two lines of Korean text in the console's
// font, regular and bold (what drawing any Korean text costs: fontconfig's start, the font
// files, the glyphs). Either ends once its window's first paint is done and prints the window's
// size and the number of shared libraries loaded by then.
//
//   bench_startup_console              (the console's environment: TARVINE_DB,
//                                       TARVINE_DOCUMENTS...)
//   bench_startup_bare WIDTH HEIGHT [text]
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#ifdef TARVINE_PROBE_CONSOLE
#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"
#include "console/Console.h"
#endif

namespace {

int loadedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    QSet<QByteArray> libraries;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) > 0)
            libraries.insert(line.mid(path));
    }
    return int(libraries.size());
}

// Ends the process after the first paint in the watched window (the window itself, or the screens
// that cover it; the rest of that paint pass comes before the queued end).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget &window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == &m_window) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [this] {
                std::printf("%d %d %d\n", m_window.width(), m_window.height(), loadedLibraries());
                std::fflush(stdout);
                // Ends here: the console asks before it closes, and tearing down is not start-up.
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget &m_window;
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
#ifdef TARVINE_PROBE_CONSOLE
    app::TarvineApplication application(argc, argv);
    console::Console console(app::Services::real());
    QWidget &window = console.window();
#else
    QApplication application(argc, argv);
    QWidget window;
    const QStringList args = application.arguments();
    if (args.size() >= 3)
        window.resize(args[1].toInt(), args[2].toInt());
    if (args.size() == 4 && args[3] == QLatin1String("text")) {
        QFont font(QStringLiteral("Noto Sans CJK KR"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSize(10);
        application.setFont(font);
        auto *regular = new QLabel(QStringLiteral("아이디 비밀번호 로그인 회원가입"), &window);
        auto *bold = new QLabel(QStringLiteral("온도 관리 시스템"), &window);
        font.setBold(true);
        bold->setFont(font);
        regular->move(20, 20);
        bold->move(20, 60);
    }
#endif
    FirstPaint firstPaint(window);
    window.show();
    return application.exec();
}
