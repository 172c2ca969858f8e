#pragma once
// For the web page's own .cpp files only: it pulls in gumbo.
#include <gumbo.h>

#include <string_view>

namespace platform {

// How browsers read a cell's column or row span: spaces, a plus, then digits, the rest ignored; a value
// without digits, or a negative one, is 1. litehtml takes the numbers as they stand, so the page's spans
// are written anew as these before it reads them.
struct CellSpan {
    std::string_view attribute;
    int highest;
    int forNone;  // what a span of 0 stands for

    // The span a value of the attribute gives.
    int of(std::string_view value) const;
    // The element's span: 1 without the attribute.
    int of(const GumboElement& element) const;
};

// A column span of 0 is one column; a row span of 0 reaches the end of its rows, which in litehtml's one
// grid for the whole table is the table's last row.
inline constexpr CellSpan kColumnSpan{"colspan", 1000, 1};
inline constexpr CellSpan kRowSpan{"rowspan", 65534, 65534};

}  // namespace platform
