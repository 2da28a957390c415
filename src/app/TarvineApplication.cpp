/*
 * Sets up the application object: its name, its desktop entry, Qt's Korean translations and the
 * console font. It also sends every exception that escapes an event handler to one handler that
 * can be swapped. The handler lives in a function-local static, so setExceptionHandler and notify
 * share it without an instance; until one is set, exceptions are only logged as warnings.
 */
#include "app/TarvineApplication.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace app {

namespace {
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
    // Reached only after an exception was caught. The event counts as not handled and the
    // application keeps running.
    return false;
}

void applyConsoleLook(QApplication &application)
{
    QFont font(QStringLiteral("Noto Sans CJK KR"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    application.setFont(font);
}

void applyConsoleIcon(QApplication &application)
{
    application.setWindowIcon(QIcon(QStringLiteral(":/resources/tarvine.svg")));
}

bool installQtTranslations(QCoreApplication &application)
{
    // qt_ko is Qt's catalogue of catalogues: it loads qtbase_ko and the other modules' files.
    auto translator = std::make_unique<QTranslator>(&application);
    // The translator tries names built from "qt", "_" and the Korean locale (qt_ko_KR, then
    // qt_ko). If the load fails, the unique_ptr deletes the translator; once it is installed,
    // release hands it to the application.
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return application.installTranslator(translator.release());
}

} // namespace app
