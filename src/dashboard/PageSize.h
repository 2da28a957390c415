#pragma once

namespace dashboard {

// Tiles on a dashboard page; the page query asks for pages of this size.
constexpr int PageSize = 12;

} // namespace dashboard
