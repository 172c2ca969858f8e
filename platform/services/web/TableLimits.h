#pragma once
#include <optional>
#include <string>

namespace platform {

// The page as litehtml may read it, or nothing when its tables would take more grid cells than
// WebPage::kMaxTableCells together. Every column and row span is written as the number browsers take
// from it: columns 1 to 1000, rows 0 to 65534, where 0 reaches the table's last row. litehtml takes the
// numbers as they stand: it makes a cell for every column a span covers, so one cell asking for billions
// took gigabytes, and a span of none, or fewer than none, sent it reading and writing outside its rows and
// columns.
std::optional<std::string> withinTableLimits(std::string html);

}  // namespace platform
