#include "app/TarvineApplication.h"

#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <memory>

namespace app {

namespace {

// Gives the application its icon once the first window has painted. The icon is an SVG: made
// earlier, it would load Qt's SVG icon plug-in and Qt Svg before the sign-in window is drawn,
// which needs neither.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(QApplication &application) : QObject(&application)
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, [this] {
                qApp->removeEventFilter(this);
                qApp->setWindowIcon(QIcon(QStringLiteral(":/resources/tarvine.svg")));
                deleteLater();
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

TarvineApplication::ExceptionHandler &exceptionHandler()
{
    static TarvineApplication::ExceptionHandler handler;
    return handler;
}
} // namespace

TarvineApplication::TarvineApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("tarvine"));
    // Ties the window to the installed desktop entry (tarvine.desktop), for its name and icon.
    setDesktopFileName(QStringLiteral("tarvine"));
    if (!installQtTranslations(*this))
        qWarning("Qt's Korean translations were not found in %s; Qt's own buttons stay English",
                 qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    applyConsoleLook(*this);
}

void TarvineApplication::setExceptionHandler(ExceptionHandler handler)
{
    exceptionHandler() = std::move(handler);
}

bool TarvineApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        if (exceptionHandler())
            exceptionHandler()(error);
        else
            qWarning("Unhandled exception: %s", error.what());
    }
    return false;
}

void applyConsoleLook(QApplication &application)
{
    QFont font(QStringLiteral("Noto Sans CJK KR"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    application.setFont(font);
    new IconAfterFirstPaint(application);
}

bool installQtTranslations(QCoreApplication &application)
{
    // qt_ko is Qt's catalogue of catalogues: it loads qtbase_ko and the other modules' files.
    auto translator = std::make_unique<QTranslator>(&application);
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return application.installTranslator(translator.release());
}

} // namespace app
