#include "app/TarvineApplication.h"

#include <QFont>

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
}

} // namespace app
