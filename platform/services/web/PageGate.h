#pragma once
#include <optional>
#include <string>

namespace platform {

// The page as litehtml may read it, or nothing when reading it would cost more than PageCost allows: the
// page is parsed once, with the parser litehtml reads it with, and its cost decided before litehtml sees
// it. Every column and row span is written as the number browsers take from it (CellSpan): litehtml
// takes the numbers as they stand, so one cell asking for billions took gigabytes, and a span of none, or
// fewer than none, sent it reading and writing outside its rows and columns.
std::optional<std::string> admittedPage(std::string html);

}  // namespace platform
