#pragma once

#include "app/Services.h"

#include <memory>

namespace app {

class TfTarvine;

// The whole console: the main window and the subsystems built into its screens.
class Console {
public:
    explicit Console(Services services);
    ~Console();

    TfTarvine &window() { return *m_window; }

private:
    std::unique_ptr<TfTarvine> m_window;
};

} // namespace app
