#include "platform/services/web/TableGrids.h"

#include "platform/services/web/CellSpan.h"
#include "platform/services/web/TableStyles.h"

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

// A cell's columns, and the rows it reaches down (its own included).
struct Span {
    std::int64_t across = 1;
    std::int64_t down = 1;
};

}  // namespace

// One table's grid as its rows are added: its rows times its widest row, where a row's width takes in
// the columns that spans from rows above still cover.
struct TableGrids::Grid {
    struct Row {
        std::int64_t width = 0;
        std::vector<Span> reachingDown;  // its cells that span rows below
    };

    // A row is sure when it is in the table whatever the page's style makes of its elements. A span lets
    // its columns go only after as many sure rows as it reaches down: rows counted that may not be there
    // would let them go too early.
    void add(const Row& row, bool sure) {
        if (sure) ++sureRows;
        while (!freedAt.empty() && freedAt.begin()->first <= sureRows) {
            covered -= freedAt.begin()->second;
            freedAt.erase(freedAt.begin());
        }
        widest = std::max(widest, row.width + covered);
        ++rows;
        for (const Span& span : row.reachingDown) {
            covered += span.across;
            freedAt[sureRows + span.down] += span.across;
        }
    }

    std::int64_t rows = 0, widest = 0;
    std::int64_t sureRows = 0;
    std::int64_t covered = 0;                      // columns spans from above cover
    std::map<std::int64_t, std::int64_t> freedAt;  // columns let go once this many sure rows are in
};

namespace {

using Parts = TableParts;

Span spanOf(const GumboNode* node, TableParts parts, bool isElement) {
    if (!isElement || !parts.mayBe(Parts::kCell)) return {};
    return {kColumnSpan.of(node->v.element), kRowSpan.of(node->v.element)};
}

}  // namespace

// The anonymous rows litehtml makes of runs of children that are not rows. Where all is known they are
// counted as litehtml makes them; else every child is a run of its own, as wide as all of them together,
// for the children that may be rows could split or join them anywhere.
class TableGrids::Runs {
public:
    Runs(Grid& grid, bool known, std::int64_t widthOfAll)
        : grid_(grid), known_(known), widthOfAll_(widthOfAll) {}
    ~Runs() { close(); }

    void add(Span span) {
        if (!known_) {
            Grid::Row own{widthOfAll_, {}};
            if (span.down > 1) own.reachingDown.push_back(span);
            grid_.add(own, false);
            return;
        }
        open_ = true;
        row_.width += span.across;
        if (span.down > 1) row_.reachingDown.push_back(span);
    }
    void close() {
        if (open_) grid_.add(row_, true);
        row_ = {};
        open_ = false;
    }

private:
    Grid& grid_;
    bool known_;
    std::int64_t widthOfAll_;
    bool open_ = false;
    Grid::Row row_;
};

void TableGrids::read(const GumboNode& root, const Visit& visit) {
    walk({Box::Kind::Element, &root, styles_.partsOf(root.v.element, Parts::kNone)}, 1, 0, visit);
}

std::vector<TableGrids::Box> TableGrids::childrenOf(const Box& box) const {
    std::vector<Box> children;
    if (box.kind == Box::Kind::Text) return children;
    if (box.kind == Box::Kind::Content) {
        children.push_back({Box::Kind::Text, nullptr, Parts::kNone});
        return children;
    }
    const GumboElement& element = box.node->v.element;
    const TableParts content = styles_.contentPartsOf(element, box.parts);
    if (!content.isEmpty()) children.push_back({Box::Kind::Content, box.node, content});
    for (unsigned index = 0; index < element.children.length; ++index) {
        const auto* child = static_cast<const GumboNode*>(element.children.data[index]);
        switch (child->type) {
            case GUMBO_NODE_ELEMENT:
                children.push_back({Box::Kind::Element, child, styles_.partsOf(child->v.element, box.parts)});
                break;
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_CDATA:
            case GUMBO_NODE_COMMENT:
                children.push_back({Box::Kind::Text, child, Parts::kNone});
                break;
            default:  // spaces never start a run; litehtml makes nothing of a template
                break;
        }
    }
    if (!content.isEmpty()) children.push_back({Box::Kind::Content, box.node, content});
    return children;
}

void TableGrids::walk(const Box& box, int depth, int tablesAround, const Visit& visit) {
    const std::vector<Box> children = childrenOf(box);
    const int inside = tablesAround + (readTable(box, children) ? 1 : 0);
    deepestNesting_ = std::max(deepestNesting_, inside);
    if (box.kind != Box::Kind::Element) return;
    visit(*box.node, depth, tablesAround);
    const GumboElement& element = box.node->v.element;
    for (unsigned index = 0; index < element.children.length; ++index) {
        const auto& child = *static_cast<const GumboNode*>(element.children.data[index]);
        if (child.type != GUMBO_NODE_ELEMENT && child.type != GUMBO_NODE_TEMPLATE)
            visit(child, depth + 1, inside);
    }
    for (const Box& child : children)
        if (child.kind != Box::Kind::Text) walk(child, depth + 1, inside, visit);
}

namespace {

template <typename Box>
Span spanOf(const Box& box) {
    return spanOf(box.node, box.parts, box.kind == Box::Kind::Element);
}

template <typename Box, typename Predicate>
std::int64_t widthOfRuns(const std::vector<Box>& children, Predicate inRun) {
    std::int64_t width = 0;
    for (const Box& child : children)
        if (inRun(child)) width += spanOf(child).across;
    return width;
}

template <typename Box>
bool allKnown(const Box& parent, const std::vector<Box>& children) {
    return parent.parts.isKnown() &&
           std::ranges::all_of(children, [](const Box& child) { return child.parts.isKnown(); });
}

}  // namespace

bool TableGrids::readTable(const Box& box, const std::vector<Box>& children) {
    const TableParts parts = box.parts;
    const bool isTable = parts.mayBe(Parts::kTable);
    // Rows and cells whose parent is not what they need are put in an anonymous table inside it.
    const bool rowsNeedTable = parts.mayBeOtherThan(Parts::kTable | Parts::kRowGroup);
    const bool cellsNeedTable = parts.mayBeOtherThan(Parts::kTable | Parts::kRowGroup | Parts::kRow);
    const auto isRow = [&](const Box& child) {
        return child.parts.mayBe(Parts::kRow) && (isTable || rowsNeedTable);
    };
    const auto inRun = [&](const Box& child) {
        return (isTable && child.parts.mayBeOtherThan(Parts::kRowGroup | Parts::kRow)) ||
               (cellsNeedTable && child.parts.mayBe(Parts::kCell));
    };
    Grid grid;
    bool holdsTable = isTable;
    {
        Runs runs(grid, allKnown(box, children), widthOfRuns(children, inRun));
        for (const Box& child : children) {
            const bool group = child.parts.mayBe(Parts::kRowGroup), row = isRow(child), run = inRun(child);
            if (group || row || !run) runs.close();
            if (group) addRowsOfGroup(grid, child);
            if (row) addRow(grid, child, child.parts.isOnly(Parts::kRow));
            if (run) runs.add(spanOf(child));
            holdsTable = holdsTable || group || row || run;
        }
    }
    if (!holdsTable) return false;
    // A header or footer group also sits in an anonymous table of one cell.
    cells_ += grid.rows * grid.widest + (parts.mayBe(Parts::kHeaderOrFooter) ? 1 : 0);
    mostRows_ = std::max(mostRows_, grid.rows);
    return true;
}

void TableGrids::addRowsOfGroup(Grid& grid, const Box& group) const {
    const std::vector<Box> children = childrenOf(group);
    const auto inRun = [](const Box& child) { return child.parts.mayBeOtherThan(Parts::kRow); };
    Runs runs(grid, allKnown(group, children), widthOfRuns(children, inRun));
    for (const Box& child : children) {
        const bool row = child.parts.mayBe(Parts::kRow), run = inRun(child);
        if (row) {
            runs.close();
            addRow(grid, child, group.parts.isOnly(Parts::kRowGroup) && child.parts.isOnly(Parts::kRow));
        }
        if (run) runs.add(spanOf(child));
    }
}

void TableGrids::addRow(Grid& grid, const Box& row, bool sure) const {
    Grid::Row made;
    // Cells and runs of other children: counting each child as a cell counts no fewer.
    for (const Box& child : childrenOf(row)) {
        const Span span = spanOf(child);
        made.width += span.across;
        if (span.down > 1) made.reachingDown.push_back(span);
    }
    grid.add(made, sure);
}

}  // namespace platform
