#pragma once
// For the web page's own .cpp files only: it pulls in gumbo.
#include "platform/services/web/TableParts.h"

#include <gumbo.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class TableStyles;

// The grids of the tables litehtml makes of a page, bounded from the page's parse tree. litehtml gives
// each table one grid of its rows times its widest row's columns (a row's columns are its cells' spans
// and those of cells above that span rows down into it), at about 180 bytes a cell. It makes a table of
// every element laid out as one, and an anonymous one around rows and cells whose parent is not what
// they need; a table's rows are its rows, those of its row groups, and one for every run of its other
// children, and a row's cells are its cells and one for every run of its other children. Where the page's
// style leaves an element more than one part to be, it is counted as each, so no grid is counted smaller
// than litehtml makes it.
class TableGrids {
public:
    explicit TableGrids(const TableStyles& styles) : styles_(styles) {}

    // Called for every element and text of the page, with how deep it lies (the root 1) and how many
    // tables hold it.
    using Visit = std::function<void(const GumboNode& node, int depth, int tablesAround)>;

    // Reads the tables from the page's root element down.
    void read(const GumboNode& root, const Visit& visit);

    std::int64_t cells() const { return cells_; }           // of all the grids
    std::int64_t mostRows() const { return mostRows_; }     // of one grid
    int deepestNesting() const { return deepestNesting_; }  // tables in tables, the outermost 1

private:
    // An element, a text, or the content a ::before or ::after rule makes inside an element.
    struct Box {
        enum class Kind { Element, Text, Content } kind;
        const GumboNode* node;  // for content, the element it is made in
        TableParts parts;
    };
    struct Grid;
    class Runs;

    std::vector<Box> childrenOf(const Box& box) const;
    void walk(const Box& box, int depth, int tablesAround, const Visit& visit);
    // True when the box holds a table: its own, or an anonymous one around some of its children.
    bool readTable(const Box& box, const std::vector<Box>& children);
    void addRowsOfGroup(Grid& grid, const Box& group) const;
    void addRow(Grid& grid, const Box& row, bool certain) const;

    const TableStyles& styles_;
    std::int64_t cells_ = 0;
    std::int64_t mostRows_ = 0;
    int deepestNesting_ = 0;
};

}  // namespace platform
