/*
 * Maps each Page to its objectName through one table indexed by the enum's value, so the names
 * must follow the enum's order.
 */
#include "app/Page.h"

namespace app {

namespace {

const char *const Names[] = {
    "TabItemConnect", "TabItemConnect2", "TabItemLogin",  "TabItemJoin",     "TabItemMain",
    "TabItemDetail",  "TabItemMember",   "TabItemManage", "TabItemGraph",    "TabItemGraph2",
    "TabItemAlarm",   "TabItemDetailPC", "TabItemRecord",   "TabItemAudit",
};
// This catches a count mismatch at compile time, but not names listed out of order.
static_assert(std::size(Names) == AllPages.size());

} // namespace

QString pageName(Page page)
{
    return QString::fromLatin1(Names[static_cast<std::size_t>(page)]);
}

std::optional<Page> pageNamed(const QString &name)
{
    // A linear, case-sensitive comparison against every name.
    for (Page page : AllPages) {
        if (name == QLatin1String(Names[static_cast<std::size_t>(page)]))
            return page;
    }
    return std::nullopt;
}

} // namespace app
