#include "app/ConsoleError.h"

#include "data/DatabaseError.h"

namespace app {

QString messageOf(const std::exception &error)
{
    if (const auto *console = dynamic_cast<const ConsoleError *>(&error))
        return console->message();
    if (const auto *database = dynamic_cast<const data::DatabaseError *>(&error))
        return database->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace app
