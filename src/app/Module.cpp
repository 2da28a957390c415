/*
 * Loads a module with QLibrary by trying each candidate folder in turn and collecting every loader
 * error for the message; the required variant turns a failed lookup into a ConsoleError.
 */
#include "app/Module.h"

#include "app/ConsoleError.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace app {

namespace {

QStringList moduleFolders()
{
    // A non-empty TARVINE_MODULES replaces the whole list, so no other folder is tried.
    const QString chosen = qEnvironmentVariable("TARVINE_MODULES");
    if (!chosen.isEmpty())
        return {chosen};
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder + QStringLiteral("/../lib/tarvine"), programFolder,
            QStringLiteral(TARVINE_MODULE_DIR)};
}

} // namespace

QFunctionPointer moduleFunction(const QString &module, const char *function, QString *error)
{
    QString reasons;
    for (const QString &folder : moduleFolders()) {
        QLibrary library(folder + u'/' + module);
        // A library that loads but lacks the function also counts as a failure, and the next
        // folder is tried.
        if (const QFunctionPointer found = library.resolve(function))
            return found; // QLibrary does not unload on destruction
        // One loader message is added per folder tried, joined by "; ", so three folders give
        // three reasons.
        reasons += (reasons.isEmpty() ? QString() : QStringLiteral("; ")) + library.errorString();
    }
    if (error)
        *error = QStringLiteral("the module %1 could not be loaded (%2)").arg(module, reasons);
    return nullptr;
}

QFunctionPointer requiredModuleFunction(const QString &module, const char *function)
{
    QString error;
    if (const QFunctionPointer found = moduleFunction(module, function, &error))
        return found;
    throw ConsoleError(QStringLiteral("프로그램을 재 실행하여 시도해주세요."), error);
}

} // namespace app
