/*
 * A table view 440 points high is checked here for which cells it makes, where it puts rows, and
 * how it handles taps, swipes, edits and row animations. One data source numbers its rows and
 * counts the cells it makes; another holds a list of names that can be deleted and moved. Data
 * always changes in the source first, and then the table is told, because the table asks the
 * source again. After a plain offset change the window is laid out before the cells are read.
 * Animations are examined halfway and at their end by advancing the clock, and the index
 * arithmetic behind row updates has a test of its own at the end.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableRowUpdate.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/ViewSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using testsupport::buttonTitled;
using testsupport::centreOnScreen;

namespace {

using Strings = std::vector<std::string>;

// Rows named "s.r", from a reuse queue; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // One entry for each section, so its length is also the number of sections.
    std::vector<int> rowsPerSection{1000};
    std::function<double(IndexPath)> height;  // empty: the table's row height
    std::string prefix;
    // Goes up only when the reuse queue had nothing to give, so a count that stays flat while
    // scrolling shows that cells are reused.
    int cellsMade = 0;
    std::vector<IndexPath> chosen;

    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(rowsPerSection.size()); }
    int numberOfRowsInSection(TableView&, int section) override {
        return rowsPerSection[static_cast<size_t>(section)];
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) override {
        // Must ask for the identifier the cell is created with below; with a different one the
        // queue would never hand a cell back.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
            ++cellsMade;
        }
        // Set for reused cells too, as they still carry the text of the row they showed before.
        cell->textLabel().setText(prefix + std::to_string(path.section) + "." + std::to_string(path.row));
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, IndexPath path) override {
        // Calling an empty std::function throws, so this check has to come first.
        if (!height) return std::nullopt;
        return height(path);
    }
    // Adds up over the whole test, so its size also shows that a tap chose nothing.
    void didSelectRowAtIndexPath(TableView&, IndexPath path) override { chosen.push_back(path); }
};

// The rows of a list screen: every row but "fixed" can be deleted and moved; logs what the table reports
// and moves its rows as told, but deletes only when the test says so.
class EditableList : public TableViewDataSource, public TableViewDelegate {
public:
    // The single source of truth for the list: the row number is the position in this vector, and
    // a test must change it before it tells the table about an insert or a delete.
    Strings names;
    Strings log;
    std::string deleteTitle = "删除";

    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(names.size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel().setText(names[static_cast<size_t>(path.row)]);
        return cell;
    }
    bool canEditRowAtIndexPath(TableView&, IndexPath path) override { return isFree(path); }
    bool canMoveRowAtIndexPath(TableView&, IndexPath path) override { return isFree(path); }
    void commitEditingStyle(TableView&, TableViewCellEditingStyle style, IndexPath path) override {
        // Whatever is not a delete is logged as an insert.
        const char* what = style == TableViewCellEditingStyle::Delete ? "delete " : "insert ";
        log.push_back(what + std::to_string(path.row));
    }
    void moveRowAtIndexPath(TableView&, IndexPath from, IndexPath to) override {
        log.push_back("move " + std::to_string(from.row) + " " + std::to_string(to.row));
        const std::string moved = names[static_cast<size_t>(from.row)];
        // The target row is counted after the removal. Moving 1 to 3 in fixed, r1, r2, r3, r4
        // first leaves fixed, r2, r3, r4 and then gives fixed, r2, r3, r1, r4. The name is copied
        // beforehand because erasing destroys it.
        names.erase(names.begin() + from.row);
        names.insert(names.begin() + to.row, moved);
    }
    std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, IndexPath) override {
        return deleteTitle;
    }

private:
    // Goes by name rather than position, so the locked row stays locked wherever it stands.
    bool isFree(IndexPath path) const { return names[static_cast<size_t>(path.row)] != "fixed"; }
};

// "fixed", then "r1", "r2" ...
Strings rowNames(int count) {
    // The first name is there whatever the count, so a count of 3 gives fixed, r1, r2, and a count
    // of 0 still gives one row.
    Strings names{"fixed"};
    for (int row = 1; row < count; ++row) names.push_back("r" + std::to_string(row));
    return names;
}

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

    void show() {
        // Tests call this again with the same object after changing its counts, and rely on the
        // table then reading them afresh.
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window->layoutIfNeeded();
    }

    void showList(int count) {
        // Filled before the table gets its source, and replaced completely, so a repeated call
        // undoes what an earlier pass did to the list.
        list.names = rowNames(count);
        table->setDataSource(&list);
        table->setDelegate(&list);
        window->layoutIfNeeded();
    }

    std::vector<std::string> visibleTexts() const {
        std::vector<std::string> texts;
        // In the order the table lists its cells, which the tests expect to be from top to bottom.
        for (TableViewCell* cell : table->visibleCells()) texts.push_back(cell->textLabel().text());
        return texts;
    }

    // Cells on the table: those of the rows in view and those still fading out.
    size_t cellsOnTable() const {
        // Looks at direct subviews and skips those that are not cells, such as a header. It can
        // exceed the number of visible cells during an animation, which is how the tests see an
        // old cell still on its way out.
        return static_cast<size_t>(
            std::count_if(table->subviews().begin(), table->subviews().end(),
                          [](auto& v) { return dynamic_cast<TableViewCell*>(v.get()) != nullptr; }));
    }

    // Table top, rows above, half a row: row 2 is at 40 + 88 + 22 = 150. Right only for 44-point
    // rows with the table scrolled to its top.
    static double rowMiddleOnScreen(int row) { return 40 + 44 * row + 22; }
    void swipeLeft(int row) { host->drag({250, rowMiddleOnScreen(row)}, {100, rowMiddleOnScreen(row)}, 0.1); }
    // What is on screen at this moment of an animation. The view's own frame can already hold the
    // final value, so checks made halfway have to read this instead.
    static AnimatableValues shown(const View& view) { return Animator::shared().presentation(view.layer()); }

    Rows rows;
    EditableList list;
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(TableViewTest, OnlyTheRowsInViewHaveCells) {
    for (const int count : {1000, 100000}) {
        SCOPED_TRACE(count);
        rows.rowsPerSection = {count};
        show();
        // 440 points of 44-point rows: exactly ten rows.
        EXPECT_EQ(table->visibleCells().size(), 10u);
        // Both counts need the same ten cells; only the content grows, from 44000 to 4400000
        // points.
        EXPECT_EQ(table->contentSize().height, count * 44.0);
        EXPECT_EQ(visibleTexts().front(), "0.0");
        EXPECT_EQ(visibleTexts().back(), "0.9");
        // Half a row scrolled: the row cut at the bottom shows too.
        table->setContentOffset({0, 22});
        window->layoutIfNeeded();
        EXPECT_EQ(table->visibleCells().size(), 11u);
        // Row frames are in content coordinates, so row 10 stays at 10 * 44 = 440 whatever the
        // offset. The view now covers 22 to 462; row 11 starts at 484, out of view, and has no
        // cell.
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 10})->frame(), Rect::make(0, 440, 320, 44));
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 11}), nullptr);
        // Gives the next count the same start at the top.
        table->setContentOffset({0, 0});
    }
}

TEST_F(TableViewTest, ScrollingThroughTheHostReusesCells) {
    show();
    const int madeAtFirst = rows.cellsMade;
    for (int drag = 0; drag < 5; ++drag) {
        // Each drag is followed by three seconds in which its glide can run out, so the checks see
        // a table at rest.
        host->drag({160, 400}, {160, 100}, 0.5);
        host->wait(3);
        window->layoutIfNeeded();
    }
    // A condition for the checks after it: with less than 1000 points scrolled, too few rows would
    // have changed to prove any reuse.
    ASSERT_GT(table->contentOffset().y, 1000);
    // Two spare cells are allowed, since a scrolled table can cut a row at both ends and show one
    // more than at first.
    EXPECT_LE(rows.cellsMade, madeAtFirst + 2);
    EXPECT_LE(cellsOnTable(), 11u);  // the rows scrolled away left no cells behind
    EXPECT_EQ(cellsOnTable(), table->visibleCells().size());
    // The cells in view are the rows under the offset, in order, each in its own rect.
    const auto paths = table->indexPathsForVisibleRows();
    ASSERT_FALSE(paths.empty());
    // The cast drops the fraction: at offset 1010 the first row is 22, because 1010 / 44 is 22.95
    // and row 22 is still partly in view.
    EXPECT_EQ(paths.front().row, static_cast<int>(table->contentOffset().y / 44));
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(table->visibleCells()[i]->textLabel().text(), "0." + std::to_string(paths[i].row));
        EXPECT_EQ(table->visibleCells()[i]->frame(), table->rectForRowAtIndexPath(paths[i]));
        EXPECT_EQ(table->visibleCells()[i]->superview(), table.get());
    }
}

TEST_F(TableViewTest, RowHeightsGiveContentSizeAndRowRects) {
    rows.rowsPerSection = {3, 2};
    // Gives 30, 40, 50 in section 0 and 130, 140 in section 1. No two rows are alike, so a height
    // taken from the wrong row shows up in the rects.
    rows.height = [](IndexPath path) { return 30.0 + 10 * path.row + 100 * path.section; };
    // Only the height of 50 counts for the layout; the table is expected to stretch the width from
    // 10 to 320.
    auto header = std::make_shared<View>(Rect::make(0, 0, 10, 50));
    table->setTableHeaderView(header);
    show();
    struct Case {
        IndexPath path;
        Rect rect;
    };
    // Each row starts where the one before ends, below the 50-point header: 50, 90, 120, then 170
    // and 300 for section 1, ending at 440. The last two paths name a row and a section that do
    // not exist and must give an empty rect.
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
        // The paths without a row have no centre to look up.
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
    class Titled : public Rows {
    public:
        std::optional<std::string> titleForHeaderInSection(TableView&, int section) override {
            // Only the first section is titled, so the test can see that a section without a title
            // takes no header space.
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
    const double header = table->sectionHeaderHeight();
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect::make(0, 0, 320, header));
    // Grouped rows are set in by 10 points on each side, which leaves 300 of the 320.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), Rect::make(10, header, 300, 44));
    // Section 1 starts right after the header and two rows of 44.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).minY(), header + 88);  // no title, no header
    EXPECT_TRUE(host->findText("First"));
}

TEST_F(TableViewTest, PlainSectionTitlesReadAgainstTheirBar) {
    class Titled : public Rows {
    public:
        std::optional<std::string> titleForHeaderInSection(TableView&, int) override { return "First"; }
    } titled;
    titled.rowsPerSection = {2};
    table = std::make_shared<TableView>(Rect::make(0, 40, 320, 440), TableViewStyle::Plain);
    window->addSubview(table);
    table->setDataSource(&titled);
    table->setDelegate(&titled);
    window->layoutIfNeeded();
    // Searches depth first, as the label may sit at any depth below the table. It is a
    // std::function because a lambda cannot call itself by name without one.
    const std::function<const Label*(const View&)> findTitle = [&](const View& view) -> const Label* {
        for (const auto& subview : view.subviews()) {
            const auto* label = dynamic_cast<const Label*>(subview.get());
            if (label && label->text() == "First") return label;
            if (const Label* inside = findTitle(*subview)) return inside;
        }
        return nullptr;
    };
    const Label* title = findTitle(*table);
    ASSERT_NE(title, nullptr);
    // The colour compared against is that of the label's direct parent, so that parent has to be
    // the view which paints the bar.
    const View& bar = testsupport::require(title->superview(), "the title's bar");
    EXPECT_GE(testsupport::contrastRatio(title->textColor(), bar.backgroundColor()), 4.5);
}

TEST_F(TableViewTest, TapSelectsTheRowUnderTheFinger) {
    show();
    table->setContentOffset({0, 440});  // rows 10 to 19 in view
    // The tap is at y 133, which is 93 points down the table and 533 in the content; row 12 covers
    // 528 to 572.
    host->tap({160, 40 + 44 * 2 + 5});
    ASSERT_EQ(rows.chosen, std::vector<IndexPath>{IndexPath::forRow(12, 0)});
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(12, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 12})->isSelected());

    // Choosing another row must also clear the first one, in the table's record and in the cell
    // itself.
    host->tap({160, 40 + 5});
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(10, 0));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 12})->isSelected());

    table->deselectRowAtIndexPath({0, 10}, true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 10})->isSelected());
    table->setAllowsSelection(false);
    host->tap({160, 60});
    // Still the two earlier taps: with selection off, the third does not reach the delegate.
    EXPECT_EQ(rows.chosen.size(), 2u);
}

TEST_F(TableViewTest, ReloadDataRefreshesTheVisibleCells) {
    show();
    table->selectRowAtIndexPath({0, 3}, false);
    // A new prefix makes every text differ, so a cell that was kept without being filled again
    // would be noticed.
    rows.prefix = "new ";
    rows.rowsPerSection = {5};
    table->reloadData();
    EXPECT_EQ(visibleTexts(),
              (std::vector<std::string>{"new 0.0", "new 0.1", "new 0.2", "new 0.3", "new 0.4"}));
    EXPECT_EQ(table->contentSize().height, 5 * 44);
    // The selection belongs to the index path and survives a reload as long as that row still
    // exists.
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
    // The cases run in order, each from the offset the last one left; the first None case depends
    // on the Bottom case before it. Row 100 spans 4400 to 4444: Top puts its start at the top,
    // Middle its centre 4422 at half height, giving 4202, and Bottom its end at the bottom, giving
    // 4004. Row 999 would need 43956, but the offset ends at 44000 - 440 = 43560.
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
    // Long enough for the animated scroll to finish; the layout after it gives the rows at the new
    // offset their cells.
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
    // The accessory takes its width from the right, and the separator takes the lowest of the 60
    // points.
    EXPECT_EQ(cell.contentView().frame(), Rect::make(0, 0, 300 - TableViewCell::kAccessoryWidth, 59));
    ASSERT_NE(cell.detailTextLabel(), nullptr);
    EXPECT_LT(cell.textLabel().frame().maxY(), cell.detailTextLabel()->frame().maxY());

    // The background is made only when the cell is first selected, so code that reads it must
    // expect null until then.
    EXPECT_EQ(cell.selectedBackgroundView(), nullptr);
    cell.setSelected(true);
    ASSERT_NE(cell.selectedBackgroundView(), nullptr);
    EXPECT_FALSE(cell.selectedBackgroundView()->isHidden());
    // Reuse hides the background but keeps the view, so the next selection can show it again.
    cell.prepareForReuse();
    EXPECT_FALSE(cell.isSelected());
    EXPECT_TRUE(cell.selectedBackgroundView()->isHidden());

    // With this style the background stays hidden even though it exists and the cell is
    // highlighted.
    cell.setSelectionStyle(TableViewCellSelectionStyle::None);
    cell.setHighlighted(true);
    EXPECT_TRUE(cell.selectedBackgroundView()->isHidden());
}

// A cell built the way its layouts are: sized first, its views added, laid out later, also in a
// grouped table's narrower row; the views that grow with the cell keep their margins.
TEST_F(TableViewTest, ViewsAddedBeforeTheFirstLayoutKeepTheirPlaceInTheCell) {
    // The first width leaves the row as it was built, the second makes it 20 points narrower
    // before any layout has run.
    for (const double rowWidth : {300.0, 280.0}) {
        TableViewCell cell(TableViewCellStyle::Default, "id");
        cell.setFrame(Rect::make(0, 0, 300, 105));
        // Leaves margins of 5 at the sides and 4 above and below in a 300 by 105 cell.
        auto field = std::make_shared<View>(Rect::make(5, 4, 290, 97));
        field->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        // The content view must already have the cell's size here. If it were still empty, its
        // later growth to full size would be added to the field, whose margins would be lost.
        cell.contentView().addSubview(field);
        cell.setFrame(Rect::make(10, 0, rowWidth, 105));
        cell.layoutIfNeeded();
        // Both side margins of 5 stay, so the 280-point row gives a field of 270.
        EXPECT_EQ(field->frame(), Rect::make(5, 4, rowWidth - 10, 97)) << rowWidth;
    }
}

namespace {

// Rows of one label each, counting how often each row's text is drawn, into a raster or directly.
class CountedRows : public TableViewDataSource {
public:
    std::map<std::string, int> drawsOfText;

    int numberOfRowsInSection(TableView&, int) override { return 1000; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("counted");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "counted");
            // Added once, when the cell is made, so a reused cell does not collect more labels.
            cell->contentView().addSubview(std::make_shared<CountingLabel>(this, Rect::make(15, 0, 290, 44)));
        }
        // The cast is unchecked and relies on the counting label being the last subview of the
        // content view; adding another view after it would break this.
        static_cast<Label&>(*cell->contentView().subviews().back())
            .setText("第" + std::to_string(path.row) + "行");
        return cell;
    }

private:
    class CountingLabel : public Label {
    public:
        CountingLabel(CountedRows* rows, Rect frame) : Label(frame), rows_(rows) {}
        void drawContent(cairo_t* context) const override {
            // The count starts at 0 for a text not seen before. The base class then draws as
            // usual, so the label looks and behaves like a normal one.
            ++rows_->drawsOfText[text()];
            Label::drawContent(context);
        }

    private:
        // Not owned: the data source must outlive any drawing of its cells.
        CountedRows* rows_;
    };
};

}  // namespace

// A glide moves the rows by fractions of a pixel from frame to frame; they are drawn at whole pixels, so
// each row is rasterised once it stays alike and its raster is composited in every later frame.
TEST_F(TableViewTest, AGlideCompositesEachRowsRasterInsteadOfDrawingItEveryFrame) {
    CountedRows counted;
    table->setDataSource(&counted);
    window->layoutIfNeeded();
    // Drawing is switched on before the drag, as the counts come only from frames that are really
    // drawn.
    host->setDrawsFrames(true);
    host->drag({160, 400}, {160, 300}, 0.1);
    const auto framesBefore = host->framesDrawn();
    host->wait(0.5);
    // These assertions guard the test itself: many frames, a glide still running and an offset
    // between pixels are what make the low draw counts meaningful.
    ASSERT_GT(host->framesDrawn(), framesBefore + 20) << "the glide drew a frame at each step";
    ASSERT_TRUE(table->isDecelerating());
    // Rounds to the nearest half point, the pixel grid at two pixels a point: 63.3 becomes 63.5
    // and differs, while 63.5 stays itself and would fail here.
    ASSERT_NE(table->contentOffset().y, std::round(table->contentOffset().y * 2) / 2)
        << "the glide is between whole pixels";
    ASSERT_GT(counted.drawsOfText.size(), 10u) << "rows came into view";
    // A row drawn afresh in each frame would reach about as many draws as there were frames, well
    // over 20.
    for (const auto& [text, draws] : counted.drawsOfText)
        EXPECT_LE(draws, 2) << text << ": drawn once directly, then once into its raster";
}

TEST_F(TableViewTest, DrawsWithOrWithoutSeparators) {
    show();
    // One row is selected so that the selected look is drawn too.
    table->selectRowAtIndexPath({0, 1}, false);
    for (const auto style : {TableViewCellSeparatorStyle::SingleLine, TableViewCellSeparatorStyle::None}) {
        table->setSeparatorStyle(style);
        EXPECT_TRUE(host->shot(home() / "table.png"));
        // The style has to reach cells that are already on the table, not just those made later.
        EXPECT_EQ(table->visibleCells().front()->showsSeparator(),
                  style == TableViewCellSeparatorStyle::SingleLine);
    }
}

TEST_F(TableViewTest, SwipeToDeleteAsksTheDataSourceWhichRemovesTheRowOnTheClock) {
    showList(20);
    // Differs from the list's default title, so finding a button with it shows that the table
    // asked for the title.
    list.deleteTitle = "移除";
    swipeLeft(0);  // "fixed" cannot be edited
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0})->showingDeleteConfirmation());

    swipeLeft(2);
    TableViewCell* swiped = table->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(swiped->showingDeleteConfirmation());
    EXPECT_EQ(table->contentOffset(), (Point{0, 0}));  // the swipe did not scroll
    host->tap({160, rowMiddleOnScreen(5)});            // beside the button: it goes, and nothing is chosen
    EXPECT_FALSE(swiped->showingDeleteConfirmation());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);

    swipeLeft(2);
    Button* confirm = buttonTitled(*swiped, "移除");
    ASSERT_NE(confirm, nullptr);
    host->tap(centreOnScreen(*confirm));
    // The tap only reports the wish to delete; no name has been removed yet.
    EXPECT_EQ(list.log, Strings{"delete 2"});
    EXPECT_FALSE(swiped->showingDeleteConfirmation());
    EXPECT_EQ(visibleTexts()[2], "r2");  // the row stays until the data source takes it away

    // Held so that this very cell can be followed from row 3 to row 2; a new cell in its place
    // would fail the check after the delete.
    TableViewCell* below = table->cellForRowAtIndexPath({0, 3});
    // The list shrinks before the table is told, so that the table finds the row count it expects.
    list.names.erase(list.names.begin() + 2);
    table->deleteRowsAtIndexPaths({{0, 2}}, TableViewRowAnimation::Automatic);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), below);
    RunLoop::main().advance(TableView::kRowAnimationDuration / 2);
    EXPECT_GT(shown(*swiped).opacity, 0);
    EXPECT_LT(shown(*swiped).opacity, 1);
    // On its way up from 132 to 88.
    EXPECT_GT(shown(*below).frame().minY(), 2 * 44);
    EXPECT_LT(shown(*below).frame().minY(), 3 * 44);
    // Ten rows in view, including the one that came in at the bottom, and the deleted row's cell
    // that is still fading.
    EXPECT_EQ(cellsOnTable(), 11u);
    RunLoop::main().advance(TableView::kRowAnimationDuration / 2);
    EXPECT_EQ(shown(*below).frame(), Rect::make(0, 2 * 44, 320, 44));
    EXPECT_EQ(cellsOnTable(), 10u);
    EXPECT_EQ(visibleTexts(), (Strings{"fixed", "r1", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"}));
}

TEST_F(TableViewTest, InsertsAndReloadsAnimateOnTheClock) {
    // The pass without animation runs the same steps and must show the final state at once, even
    // at the half-time checks.
    for (const auto animation :
         {TableViewRowAnimation::None, TableViewRowAnimation::Fade, TableViewRowAnimation::Automatic}) {
        SCOPED_TRACE(static_cast<int>(animation));
        const bool animates = animation != TableViewRowAnimation::None;
        showList(15);
        list.names.insert(list.names.begin() + 1, "new");
        table->insertRowsAtIndexPaths({{0, 1}}, animation);
        TableViewCell* inserted = table->cellForRowAtIndexPath({0, 1});
        // This is r1, pushed from row 1 to row 2, so its top goes from 44 to 88.
        TableViewCell* pushed = table->cellForRowAtIndexPath({0, 2});
        ASSERT_EQ(inserted->textLabel().text(), "new");
        RunLoop::main().advance(TableView::kRowAnimationDuration / 2);
        // Compares two truth values: the new row must be partly transparent halfway if the pass
        // animates, and fully opaque if it does not.
        EXPECT_EQ(shown(*inserted).opacity < 1, animates);
        EXPECT_EQ(shown(*pushed).frame().minY() < 2 * 44, animates);  // still on its way down
        RunLoop::main().advance(TableView::kRowAnimationDuration / 2);
        EXPECT_EQ(shown(*inserted).opacity, 1);
        EXPECT_EQ(shown(*pushed).frame(), Rect::make(0, 2 * 44, 320, 44));
        EXPECT_EQ(visibleTexts(), (Strings{"fixed", "new", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}));

        // Row 3 held r2, since the insert had moved it down by one. The reload must fetch the text
        // again although the number of rows stays the same.
        list.names[3] = "changed";
        table->reloadRowsAtIndexPaths({{0, 3}}, animation);
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->textLabel().text(), "changed");
        EXPECT_EQ(cellsOnTable(), animates ? 11u : 10u);  // the old cell fades out over the new one
        RunLoop::main().advance(TableView::kRowAnimationDuration);
        EXPECT_EQ(cellsOnTable(), 10u);
    }
    // Counts that do not add up: the table shows what the data source has.
    list.names = rowNames(3);
    // The table knew 16 rows and is told of one more, which would make 17, but the source now has
    // 3. It has to drop the update and read everything afresh.
    table->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(visibleTexts(), (Strings{"fixed", "r1", "r2"}));
}

TEST_F(TableViewTest, EditingShowsSignsAndMovesRowsByTheirGrips) {
    showList(20);
    table->setEditing(true, true);
    // The cell of r1, kept to check later that the move carries this same cell along instead of
    // making another.
    TableViewCell* free = table->cellForRowAtIndexPath({0, 1});
    RunLoop::main().advance(TableViewCell::kEditingAnimationDuration / 2);
    EXPECT_GT(shown(free->contentView()).frame().minX(), 0);  // sliding right past the sign
    EXPECT_LT(shown(free->contentView()).frame().minX(), TableViewCell::kEditingControlWidth);
    RunLoop::main().advance(TableViewCell::kEditingAnimationDuration / 2);
    EXPECT_EQ(free->contentView().frame().minX(), TableViewCell::kEditingControlWidth);
    // A row that cannot be edited gets no sign, so its content does not slide.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->contentView().frame().minX(), 0);  // "fixed"

    host->tap({160, rowMiddleOnScreen(4)});  // rows are not chosen while editing
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    // The title is the minus sign, not the hyphen of the keyboard; a search for the hyphen would
    // find nothing.
    Button* sign = buttonTitled(*table->cellForRowAtIndexPath({0, 2}), "−");
    ASSERT_NE(sign, nullptr);
    // Deleting takes two taps while editing: the sign only brings up the confirmation, which then
    // reports the delete.
    host->tap(centreOnScreen(*sign));
    Button* confirm = buttonTitled(*table->cellForRowAtIndexPath({0, 2}), "删除");
    ASSERT_NE(confirm, nullptr);
    host->tap(centreOnScreen(*confirm));
    // The list merely logged it, so r2 is still there for the move below.
    EXPECT_EQ(list.log, Strings{"delete 2"});

    // The grip of row 1, dragged down by two rows.
    const double grip = 320 - TableViewCell::kReorderControlWidth / 2;
    // From y 106 to 194, which is 88 points or two rows.
    host->drag({grip, rowMiddleOnScreen(1)}, {grip, rowMiddleOnScreen(3)}, 0.5);
    EXPECT_EQ(list.log.back(), "move 1 3");
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3}), free);
    RunLoop::main().advance(TableView::kRowAnimationDuration);
    EXPECT_EQ(visibleTexts(), (Strings{"fixed", "r2", "r3", "r1", "r4", "r5", "r6", "r7", "r8", "r9"}));
    // Once the drop animation is over, no cell may be left where the finger or the animation put
    // it. Each visible cell must also have an index path, as the result is dereferenced unchecked.
    for (TableViewCell* cell : table->visibleCells())
        EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(*table->indexPathForCell(cell)));

    // Without animation, one layout is enough to bring the content back to the edge and remove the
    // sign.
    table->setEditing(false);
    window->layoutIfNeeded();
    EXPECT_EQ(free->contentView().frame().minX(), 0);
    EXPECT_EQ(buttonTitled(*free, "−"), nullptr);
}

}  // namespace

// Deletes are numbered as before the update and counted first; inserts are numbered as after it.
TEST(TableRowUpdate, RenumbersRowsThatStay) {
    struct Case {
        std::vector<IndexPath> deleted, inserted;
        // The same row under its old and its new number. Each pair is checked in both directions,
        // so it must name a row that is neither deleted nor inserted.
        IndexPath before, after;
    };
    // With rows 1 and 3 deleted and one inserted at 0, old row 4 drops to 2 and is then pushed to
    // 3. In the move from 1 to 3, old row 3 becomes 2 and stays, as the insert lands behind it,
    // while old row 4 becomes 3 and is pushed back to 4. In the last case only the insert in
    // section 1 matters to a row there.
    const Case cases[] = {
        {{{0, 2}}, {}, {0, 5}, {0, 4}},         {{{0, 2}}, {}, {0, 1}, {0, 1}},
        {{}, {{0, 0}, {0, 1}}, {0, 0}, {0, 2}}, {{{0, 1}, {0, 3}}, {{0, 0}}, {0, 4}, {0, 3}},
        {{{0, 1}}, {{0, 3}}, {0, 3}, {0, 2}},  // a row moved from 1 to 3
        {{{0, 1}}, {{0, 3}}, {0, 4}, {0, 4}},   {{{0, 1}}, {{1, 0}}, {1, 5}, {1, 6}},
    };
    for (const Case& c : cases) {
        const TableRowUpdate update(c.deleted, c.inserted);
        EXPECT_EQ(update.after(c.before), c.after) << c.before.section << "." << c.before.row;
        EXPECT_EQ(update.before(c.after), c.before) << c.after.section << "." << c.after.row;
    }
    // Row 1 of section 0 is listed twice but counts once: one delete and one insert cancel to 0,
    // where counting both would give -1.
    const TableRowUpdate update({{0, 1}, {0, 1}, {1, 0}}, {{0, 0}});
    EXPECT_EQ(update.rowChange(0), 0);
    EXPECT_EQ(update.rowChange(1), -1);
    // The row at 0 is the inserted one, so it has no number from before the update.
    EXPECT_EQ(update.before({0, 0}), std::nullopt);
}
