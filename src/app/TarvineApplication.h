#pragma once

#include <QApplication>
#include <functional>

namespace app {

// The application object. It catches every exception that an event handler lets through, at one
// place, and hands it to the exception handler the main window installs (HandleException).
class TarvineApplication : public QApplication {
public:
    TarvineApplication(int &argc, char **argv);

    using ExceptionHandler = std::function<void(const std::exception &)>;
    static void setExceptionHandler(ExceptionHandler handler);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Sets the console's look for the whole application: fonts with Korean glyphs.
void applyConsoleLook(QApplication &application);
// Gives every window of the application the program's icon (the main window sets it once its
// first paint is done).
void applyConsoleIcon(QApplication &application);

// Loads Qt's own Korean texts (standard buttons, the file dialog) from Qt's translations folder,
// whatever the system's language, since every text of the console is Korean. False when they are
// not installed (Debian's qt6-translations-l10n): Qt then shows its English texts.
bool installQtTranslations(QCoreApplication &application);

} // namespace app
