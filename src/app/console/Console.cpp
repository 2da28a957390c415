#include "app/console/Console.h"

#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"

namespace app {

Console::Console(Services services) : m_window(std::make_unique<TfTarvine>(std::move(services)))
{
    TarvineApplication::setExceptionHandler(
        [window = m_window.get()](const std::exception &error) { window->HandleException(error); });
}

Console::~Console()
{
    TarvineApplication::setExceptionHandler(nullptr);
}

} // namespace app
