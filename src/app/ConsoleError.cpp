#include "app/ConsoleError.h"

#include "data/DatabaseError.h"

namespace app {

QString messageOf(const std::exception &error)
{
    if (const auto *console = dynamic_cast<const ConsoleError *>(&error))
        return console->technical();
    if (const auto *database = dynamic_cast<const data::DatabaseError *>(&error))
        return database->message();
    return QString::fromLocal8Bit(error.what());
}

QString operatorMessageOf(const std::exception &error)
{
    if (const auto *console = dynamic_cast<const ConsoleError *>(&error))
        return console->message();
    if (const auto *database = dynamic_cast<const data::DatabaseError *>(&error))
        return database->operatorText();
    return QStringLiteral("처리 중 오류가 발생했습니다");
}

} // namespace app
