/*
 * Checks a table view from data source to drawing: which rows get cells, how row heights become
 * rects and content size, and how taps, reloads and scrolls change offset and selection. A test
 * usually sets up the fixture's data source, calls show() to attach it and run layout, then reads
 * the table's geometry and visible cells. Drags and taps go through the headless host in window
 * coordinates, so 40 comes off a y value before it is a place in the table. Tests that move the
 * offset run layout again before they read the visible texts.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Rows named "s.r", from a reuse queue; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // One entry per section, holding that section's row count; tests replace the whole vector to
    // reshape the table.
    std::vector<int> rowsPerSection{1000};
    std::function<double(IndexPath)> height;  // empty: the table's row height
    std::string prefix;
    // Goes up only when the reuse queue has nothing to give, so it stays nearly flat while
    // scrolling recycles cells.
    int cellsMade = 0;
    std::vector<IndexPath> chosen;

    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(rowsPerSection.size()); }
    int numberOfRowsInSection(TableView&, int section) override {
        // The index is not range-checked: the table must ask only about sections below the count
        // reported above.
        return rowsPerSection[static_cast<size_t>(section)];
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) override {
        // The identifier has to match the one given to new cells below, or the queue would never
        // hand one back.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
            ++cellsMade;
        }
        // A recycled cell last stood for another row, so the text is set on both paths, not just
        // for new cells.
        cell->textLabel().setText(prefix + std::to_string(path.section) + "." + std::to_string(path.row));
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, IndexPath path) override {
        // Calling an empty std::function throws, so the missing height is answered with no value.
        if (!height) return std::nullopt;
        return height(path);
    }
    void didSelectRowAtIndexPath(TableView&, IndexPath path) override { chosen.push_back(path); }
};

// A 320 x 440 table at y 40 of the screen.
class TableViewTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        table = std::make_shared<TableView>(Rect::make(0, 40, 320, 440));
        window->addSubview(table);
        host = std::make_unique<HeadlessHost>(window);
    }

    // May be called again after the row counts change: setting the same source once more is
    // expected to make the table read the new counts.
    void show() {
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window->layoutIfNeeded();
    }

    std::vector<std::string> visibleTexts() const {
        std::vector<std::string> texts;
        for (TableViewCell* cell : table->visibleCells()) texts.push_back(cell->textLabel().text());
        return texts;
    }

    // Declared before the window and the table, so it is destroyed after them; the table is given
    // its plain address.
    Rows rows;
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::unique_ptr<HeadlessHost> host;
};

// Two very different row counts must give the same number of cells: the work depends on the height
// of the view, not on the size of the data.
TEST_F(TableViewTest, OnlyTheRowsInViewHaveCells) {
    for (const int count : {1000, 100000}) {
        SCOPED_TRACE(count);
        rows.rowsPerSection = {count};
        show();
        // 440 points of 44-point rows: exactly ten rows.
        EXPECT_EQ(table->visibleCells().size(), 10u);
        EXPECT_EQ(table->contentSize().height, count * 44.0);
        EXPECT_EQ(visibleTexts().front(), "0.0");
        EXPECT_EQ(visibleTexts().back(), "0.9");
        // Half a row scrolled: the row cut at the bottom shows too.
        table->setContentOffset({0, 22});
        window->layoutIfNeeded();
        // The view now spans content y 22 to 462, which touches row 0 (0 to 44) through row 10
        // (440 to 484), eleven rows.
        EXPECT_EQ(table->visibleCells().size(), 11u);
        // Cell frames are in content coordinates: row 10 sits at 10 * 44 = 440 whatever the offset
        // is.
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 10})->frame(), Rect::make(0, 440, 320, 44));
        // Row 11 starts at 484, below the view's end at 462, so it has no cell and the lookup
        // gives null.
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 11}), nullptr);
        // Back to the top, so that the next row count starts with row 0 in front again.
        table->setContentOffset({0, 0});
    }
}

TEST_F(TableViewTest, ScrollingThroughTheHostReusesCells) {
    show();
    const int madeAtFirst = rows.cellsMade;
    for (int drag = 0; drag < 5; ++drag) {
        host->drag({160, 400}, {160, 100}, 0.5);
        // Leaves time for motion that goes on after the finger lifts, so the offset is at rest
        // when it is read.
        host->wait(3);
        window->layoutIfNeeded();
    }
    ASSERT_GT(table->contentOffset().y, 1000);
    // An offset over 1000 means more than 22 rows have gone by; without reuse each would have
    // needed its own new cell.
    EXPECT_LE(rows.cellsMade, madeAtFirst + 2);
    // The cells in view are the rows under the offset, in order, each in its own rect.
    const auto paths = table->indexPathsForVisibleRows();
    ASSERT_FALSE(paths.empty());
    // The cast drops the fraction: an offset of 1500 gives 34.09, so row 34 is the first one,
    // partly cut.
    EXPECT_EQ(paths.front().row, static_cast<int>(table->contentOffset().y / 44));
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(table->visibleCells()[i]->textLabel().text(), "0." + std::to_string(paths[i].row));
        EXPECT_EQ(table->visibleCells()[i]->frame(), table->rectForRowAtIndexPath(paths[i]));
        EXPECT_EQ(table->visibleCells()[i]->superview(), table.get());
    }
}

TEST_F(TableViewTest, RowHeightsGiveContentSizeAndRowRects) {
    rows.rowsPerSection = {3, 2};
    // Section 0 gets heights 30, 40 and 50, section 1 gets 130 and 140: 390 in all. With the
    // 50-point header the content is 440 high, and row {0, 2} starts at 50 + 30 + 40 = 120.
    rows.height = [](IndexPath path) { return 30.0 + 10 * path.row + 100 * path.section; };
    // Made only 10 wide on purpose: the table must stretch it to its own 320 and keep the height
    // of 50.
    auto header = std::make_shared<View>(Rect::make(0, 0, 10, 50));
    table->setTableHeaderView(header);
    show();
    struct Case {
        IndexPath path;
        Rect rect;
    };
    // The last two paths name a row and a section that don't exist; they give an empty rect
    // instead of failing.
    const Case cases[] = {
        {{0, 0}, Rect::make(0, 50, 320, 30)},
        {{0, 2}, Rect::make(0, 120, 320, 50)},
        {{1, 0}, Rect::make(0, 170, 320, 130)},
        {{1, 1}, Rect::make(0, 300, 320, 140)},
        {{1, 2}, Rect{}},
        {{2, 0}, Rect{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.path.section) + "." + std::to_string(c.path.row));
        EXPECT_EQ(table->rectForRowAtIndexPath(c.path), c.rect);
        // The way back from point to path is tried only for real rows, as an empty rect has no
        // point inside it.
        if (c.rect.height() > 0) {
            EXPECT_EQ(table->indexPathForRowAtPoint(c.rect.center()), c.path);
        }
    }
    EXPECT_EQ(table->contentSize().height, 440);
    EXPECT_EQ(header->frame(), Rect::make(0, 0, 320, 50));
    EXPECT_EQ(table->indexPathForRowAtPoint({160, 20}), std::nullopt);  // on the table header
    EXPECT_EQ(table->indexPathForRowAtPoint({160, 445}), std::nullopt);
}

TEST_F(TableViewTest, GroupedSectionsHaveTitlesAndInsetRows) {
    // Adds only titles to the shared data source; a section without a title is to get no header
    // space at all.
    class Titled : public Rows {
    public:
        std::optional<std::string> titleForHeaderInSection(TableView&, int section) override {
            if (section == 0) return "First";
            return std::nullopt;
        }
    } titled;
    titled.rowsPerSection = {2, 2};
    table = std::make_shared<TableView>(Rect::make(0, 40, 320, 440), TableViewStyle::Grouped);
    window->addSubview(table);
    table->setDataSource(&titled);
    table->setDelegate(&titled);
    window->layoutIfNeeded();
    // Read from the table, so the expectations below hold for whatever default height it uses.
    const double header = table->sectionHeaderHeight();
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect::make(0, 0, 320, header));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), Rect::make(10, header, 300, 44));
    // Two 44-point rows end section 0 at header + 88, and section 1 starts right there.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).minY(), header + 88);  // no title, no header
    EXPECT_TRUE(host->findText("First"));
}

TEST_F(TableViewTest, TapSelectsTheRowUnderTheFinger) {
    show();
    table->setContentOffset({0, 440});  // rows 10 to 19 in view
    // The tap is at y 133, so 93 into the table and 533 into the content; 533 / 44 lands in row
    // 12.
    host->tap({160, 40 + 44 * 2 + 5});
    ASSERT_EQ(rows.chosen, std::vector<IndexPath>{IndexPath::forRow(12, 0)});
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(12, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 12})->isSelected());

    // Five points into the table is content y 445, in row 10. Selecting it must also clear row 12,
    // since one row is selected at a time here.
    host->tap({160, 40 + 5});
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(10, 0));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 12})->isSelected());

    table->deselectRowAtIndexPath({0, 10}, true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 10})->isSelected());
    table->setAllowsSelection(false);
    host->tap({160, 60});
    // Still the two earlier taps: neither deselecting in code nor a tap with selection turned off
    // reports a choice.
    EXPECT_EQ(rows.chosen.size(), 2u);
}

TEST_F(TableViewTest, ReloadDataRefreshesTheVisibleCells) {
    show();
    table->selectRowAtIndexPath({0, 3}, false);
    rows.prefix = "new ";
    rows.rowsPerSection = {5};
    // The cells are read straight after this call, so the reload must refresh them without a
    // separate layout pass. Row 3 still exists among the five and keeps its selection.
    table->reloadData();
    EXPECT_EQ(visibleTexts(),
              (std::vector<std::string>{"new 0.0", "new 0.1", "new 0.2", "new 0.3", "new 0.4"}));
    EXPECT_EQ(table->contentSize().height, 5 * 44);
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);

    rows.rowsPerSection = {2};
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 2u);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);  // row 3 is gone
}

TEST_F(TableViewTest, ScrollToRowPutsItWhereAsked) {
    show();
    struct Case {
        TableViewScrollPosition position;
        int row;
        double offset;
    };
    // The order matters, as each case starts from the offset the one before left. Bottom leaves
    // 4004 to 4444 in view, which holds row 100 (4400 to 4444), so None stays put; the last None
    // starts at the end and has to scroll up to row 0.
    const Case cases[] = {
        {TableViewScrollPosition::Top, 100, 4400},
        {TableViewScrollPosition::Middle, 100, 4400 + 22 - 220},
        {TableViewScrollPosition::Bottom, 100, 4400 + 44 - 440},
        {TableViewScrollPosition::None, 100, 4400 + 44 - 440},  // already in view: stays
        {TableViewScrollPosition::Top, 999, 1000 * 44 - 440},   // no further than the end
        {TableViewScrollPosition::None, 0, 0},
    };
    for (const Case& c : cases) {
        table->scrollToRowAtIndexPath({0, c.row}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.offset) << c.row;
    }
    table->scrollToRowAtIndexPath({0, 500}, TableViewScrollPosition::Top, true);
    // The animated scroll needs run-loop time to arrive; layout then builds the cells for the
    // final offset.
    host->wait(1);
    window->layoutIfNeeded();
    EXPECT_EQ(table->contentOffset().y, 500 * 44);
    EXPECT_EQ(visibleTexts().front(), "0.500");
}

TEST_F(TableViewTest, CellLaysOutItsPartsAndShowsSelection) {
    TableViewCell cell(TableViewCellStyle::Subtitle, "id");
    cell.setFrame(Rect::make(0, 0, 300, 60));
    cell.setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell.setSeparator(true, {0, 0, 0, 1});
    cell.layoutIfNeeded();
    // The accessory takes its width from the right and the separator one point from the bottom,
    // which leaves 59 of 60.
    EXPECT_EQ(cell.contentView().frame(), Rect::make(0, 0, 300 - TableViewCell::kAccessoryWidth, 59));
    ASSERT_NE(cell.detailTextLabel(), nullptr);
    EXPECT_LT(cell.textLabel().frame().maxY(), cell.detailTextLabel()->frame().maxY());

    // The selected background doesn't exist until the first selection; after that, reuse hides it
    // but keeps it.
    EXPECT_EQ(cell.selectedBackgroundView(), nullptr);
    cell.setSelected(true);
    ASSERT_NE(cell.selectedBackgroundView(), nullptr);
    EXPECT_FALSE(cell.selectedBackgroundView()->isHidden());
    cell.prepareForReuse();
    EXPECT_FALSE(cell.isSelected());
    EXPECT_TRUE(cell.selectedBackgroundView()->isHidden());

    cell.setSelectionStyle(TableViewCellSelectionStyle::None);
    cell.setHighlighted(true);
    // With the selection style None, a highlight must leave the existing background hidden.
    EXPECT_TRUE(cell.selectedBackgroundView()->isHidden());
}

TEST_F(TableViewTest, DrawsWithOrWithoutSeparators) {
    show();
    // One selected row makes the pictures cover the selected look as well as the plain one.
    table->selectRowAtIndexPath({0, 1}, false);
    for (const auto style : {TableViewCellSeparatorStyle::SingleLine, TableViewCellSeparatorStyle::None}) {
        table->setSeparatorStyle(style);
        EXPECT_TRUE(host->shot(home() / "table.png"));
        EXPECT_EQ(table->visibleCells().front()->showsSeparator(),
                  style == TableViewCellSeparatorStyle::SingleLine);
    }
}

}  // namespace
