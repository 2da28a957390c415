#pragma once

#include <QString>
#include <array>
#include <optional>

namespace app {

// The console's screens, in page order of the page control. Each is one page `TabItem<Name>`;
// a screen is named by this type everywhere, its objectName comes from the one table below.
enum class Page {
    Connect,  // the registration's technical screen with the log memo
    Connect2, // controller registration
    Login,
    Join,
    Main, // the dashboard
    Detail,
    Member,
    Manage, // settings
    Graph,
    Graph2, // the landscape history chart
    Alarm,
    DetailPC, // the detail screen of one controller
    Record,   // the temperature record of several controllers
    Audit,    // the audit trail of the owner
};

inline constexpr std::array AllPages = {
    Page::Connect, Page::Connect2, Page::Login,  Page::Join,   Page::Main,
    Page::Detail,  Page::Member,   Page::Manage, Page::Graph,  Page::Graph2,
    Page::Alarm,   Page::DetailPC, Page::Record, Page::Audit,
};

// The page's objectName, "TabItem..." (tests and accessibility find the page by it).
QString pageName(Page page);
// The page of an objectName; none for a name that is no page.
std::optional<Page> pageNamed(const QString &name);

} // namespace app
