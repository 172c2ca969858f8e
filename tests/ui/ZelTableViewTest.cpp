/*
 * Drives a list view through a headless window and checks what its blocks report and what its
 * inner table shows. Set-up gives the list default blocks for rows and cells; a test replaces or
 * adds blocks and section arrays, calls show(), and then acts by gesture or direct call. settle()
 * lets the effects of a gesture finish before they are checked. By default the list works on the
 * very arrays held in `sections`, so changes it makes to rows can be read back there. The last two
 * tests leave that list aside and check the paging cells and the layout helpers.
 */
#include "ui/ZelTableView.h"

#include "model/EtyModal.h"
#include "platform/ui/scroll/ScrollView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/ViewSearch.h"
#include "ui/BottomLineCell.h"
#include "ui/LoadMoreCell.h"
#include "ui/PureLineCell.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using testsupport::buttonTitled;
using testsupport::centreOnScreen;

namespace {

using Strings = std::vector<std::string>;
using Name = std::shared_ptr<std::string>;

// A new string is allocated for each name, so equal names in two arrays are still separate
// objects. A test that needs one object in two sections has to push the same ZelRowObject into
// both.
std::shared_ptr<ZelSectionArray> namesArray(const Strings& names) {
    auto array = std::make_shared<ZelSectionArray>();
    for (const auto& name : names) array->push_back(std::make_shared<std::string>(name));
    return array;
}

// An object that holds no string reads as "none", so a missing object can be told from a named one
// in a plain string comparison.
std::string nameOf(const ZelRowObject& object) {
    const auto name = object.as<std::string>();
    return name ? *name : "none";
}

// A list of 320 x 480 at the top of the screen over two arrays of names, with a cell block that counts
// the cells it made per name.
class ZelTableViewTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        list = std::make_shared<ZelTableView>(Rect::make(0, 0, 320, 480));
        // Hands out the pointer to the test's own array, not a copy, so a row the list deletes or
        // moves also changes in `sections`. at() throws if the list asks for a section that has no
        // array.
        list->sectionArrays = [this](int section) { return sections.at(static_cast<size_t>(section)); };
        list->proccessCellBlock = [this](const ZelRowObject& object) {
            auto cell = std::make_shared<TableViewCell>();
            cell->textLabel().setText(nameOf(object));
            ++cellsMade[nameOf(object)];
            return cell;
        };
        window->addSubview(list);
        host = std::make_unique<HeadlessHost>(window);
    }

    // Set the blocks and sectionNumber before this call, because rows, heights and cells are taken
    // from them here. The layout pass puts the cells in place so that a gesture can hit them.
    void show() {
        list->showShape();
        window->layoutIfNeeded();
    }
    TableView& table() const { return *list->getInnerTableView(); }
    // A null target view converts to window coordinates, which the host's gestures take. The point
    // depends on the current layout and scroll position, so take it again after rows move or the
    // table scrolls.
    Point rowOnScreen(IndexPath path) const {
        const Rect row = table().rectForRowAtIndexPath(path);
        return table().convertPointToView(row.center(), nullptr);
    }

    // One array suits the list's default of one section; a test that adds a second also sets
    // sectionNumber to 2. Declared ahead of the window and the list, the arrays and the counts are
    // destroyed after them, so the blocks never outlive what they refer to.
    std::vector<std::shared_ptr<ZelSectionArray>> sections{namesArray({"a", "b", "c"})};
    std::map<std::string, int> cellsMade;
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<ZelTableView> list;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(ZelTableViewTest, TwoBlocksGiveOneSectionOf44PointRowsWhoseTapsDeselect) {
    show();
    EXPECT_EQ(table().numberOfSections(), 1);
    EXPECT_EQ(table().numberOfRowsInSection(0), 3);
    // Row 1 starts where row 0 ends, at 1 x 44, and takes the list's full width.
    EXPECT_EQ(table().rectForRowAtIndexPath({0, 1}), Rect::make(0, 44, 320, 44));
    EXPECT_TRUE(host->tap(rowOnScreen({0, 1})));
    host->settle();
    // With no desSelectInClick set, the tapped row does not stay selected.
    EXPECT_EQ(table().indexPathForSelectedRow(), std::nullopt);
    // Section 0 has rows 0 to 2, so asking for row 5 yields an empty object instead of failing.
    EXPECT_EQ(list->getObjInIndexPath({0, 5}), ZelRowObject{});
}

TEST_F(ZelTableViewTest, ARowKeptSelectedStillReportsItsObject) {
    Strings clicked;
    list->proccessClickBlock = [&](const ZelRowObject& object) { clicked.push_back(nameOf(object)); };
    // Answering false keeps the row selected after the tap; the click block must be called all the
    // same.
    list->desSelectInClick = [](IndexPath) { return false; };
    list->proccessCellHeightBlock = [](const ZelRowObject& object) {
        return nameOf(object) == "a" ? 60.0 : 30.0;
    };
    show();
    // "a" takes 60 points, so "b" starts at y 60 and is 30 high, and "c" follows at 90.
    EXPECT_EQ(table().rectForRowAtIndexPath({0, 1}), Rect::make(0, 60, 320, 30));
    host->tap(rowOnScreen({0, 2}));
    host->settle();
    EXPECT_EQ(clicked, Strings{"c"});
    EXPECT_EQ(table().indexPathForSelectedRow(), (IndexPath{0, 2}));
}

TEST_F(ZelTableViewTest, ADetailButtonReportsItsRowWithoutChoosingIt) {
    Strings clicked, details;
    list->proccessClickBlock = [&](const ZelRowObject& object) { clicked.push_back(nameOf(object)); };
    list->proccessAccessoryTapBlock = [&](const ZelRowObject& object) { details.push_back(nameOf(object)); };
    list->proccessCellBlock = [](const ZelRowObject& object) {
        auto cell = std::make_shared<TableViewCell>();
        cell->textLabel().setText(nameOf(object));
        cell->setAccessoryType(TableViewCellAccessoryType::DetailDisclosureButton);
        return cell;
    };
    show();
    // Aims at the middle of the accessory area on the right edge, level with row 1. This tap has
    // to reach the accessory block alone, while the later one at the centre of row 2, x 160, has
    // to reach the click block alone.
    host->tap({320 - TableViewCell::kAccessoryWidth / 2, rowOnScreen({0, 1}).y});
    host->settle();
    EXPECT_EQ(details, Strings{"b"});
    EXPECT_TRUE(clicked.empty());
    host->tap(rowOnScreen({0, 2}));
    host->settle();
    EXPECT_EQ(clicked, Strings{"c"});
    EXPECT_EQ(details, Strings{"b"});
}

// Without a height block a list may take each row's height from a cell made for it.
TEST_F(ZelTableViewTest, RowHeightsCanComeFromTheCells) {
    list->autoAdjustCellHeight = true;
    list->proccessCellBlock = [](const ZelRowObject& object) -> std::shared_ptr<TableViewCell> {
        // A null cell must not break the list: "c" falls back to a height of 44, and the table
        // still ends up with a cell for it.
        if (nameOf(object) == "c") return nullptr;
        auto cell = std::make_shared<TableViewCell>();
        cell->setFrame(Rect::make(0, 0, 320, nameOf(object) == "a" ? 80 : 20));
        return cell;
    };
    show();
    EXPECT_EQ(table().rectForRowAtIndexPath({0, 0}).height(), 80);
    EXPECT_EQ(table().rectForRowAtIndexPath({0, 1}).height(), 20);
    EXPECT_EQ(table().rectForRowAtIndexPath({0, 2}).height(), 44);  // no cell came back
    EXPECT_NE(table().cellForRowAtIndexPath({0, 2}), nullptr);
}

// A screen may build its rows afresh each time they are asked for, so they are asked for once per
// section when the table counts them, however long the list, and its rows are read from those arrays
// until the next reload: asked per row, a list of n rows cost n copies of it.
TEST_F(ZelTableViewTest, AReloadAsksForEachSectionsRowsOnceAndTheRowsAreReadFromThem) {
    constexpr int kRows = 1000;
    sections = {namesArray(Strings(kRows, "row")), namesArray({"x"})};
    // The other 999 rows all read "row", so a name of its own for row 999 lets the click below
    // prove that the last row was reached.
    sections[0]->back() = std::make_shared<std::string>("last");
    list->sectionNumber = 2;
    int asked = 0;
    list->sectionArrays = [this, &asked](int section) {
        ++asked;
        return std::make_shared<ZelSectionArray>(*sections.at(static_cast<size_t>(section)));
    };
    Strings clicked;
    list->proccessClickBlock = [&](const ZelRowObject& object) { clicked.push_back(nameOf(object)); };
    show();
    // show() has already asked for the rows, so the count restarts to cover the reload alone.
    asked = 0;
    list->reloadData();
    EXPECT_EQ(asked, 2);
    // Row 999 starts at 999 x 44 = 43956, far below the 480 points in view, so it has to be
    // scrolled in and laid out before a tap can land on it.
    table().scrollToRowAtIndexPath({0, kRows - 1}, TableViewScrollPosition::Bottom, false);
    window->layoutIfNeeded();
    host->tap(rowOnScreen({0, kRows - 1}));
    host->settle();
    EXPECT_EQ(clicked, Strings{"last"});
    // Scrolling, making cells and handling the tap used the arrays fetched by the reload, so the
    // count has not moved.
    EXPECT_EQ(asked, 2);

    sections[0] = namesArray({"new"});  // the screen's rows changed, and it reloads
    list->reloadData();
    EXPECT_EQ(table().numberOfRowsInSection(0), 1);
    EXPECT_EQ(list->getObjInIndexPath({0, 0}), (*sections[0])[0]);
}

TEST_F(ZelTableViewTest, ObjectOperationsFindTheObjectInEverySectionOrTheFirst) {
    // The same object goes in as row 1 of both sections, giving {a, b, c} and {x, b}.
    const ZelRowObject shared = (*sections[0])[1];
    sections.push_back(namesArray({"x"}));
    sections[1]->push_back(shared);
    list->sectionNumber = 2;
    show();
    // Drops the counts left by show(), so that the cells made by reloadObject stand alone.
    cellsMade.clear();

    list->reloadObject(shared);
    EXPECT_EQ(cellsMade, (std::map<std::string, int>{{"b", 2}}));  // both rows, at once

    // The array shrinks from 3 to 2 during the call, while the table's own counts are read once
    // settle() has let the deletion finish.
    list->deleteRowWithObj(shared);
    EXPECT_EQ(sections[0]->size(), 2u);
    EXPECT_EQ(sections[1]->size(), 2u);  // only the first section lost it
    host->settle();
    EXPECT_EQ(table().numberOfRowsInSection(0), 2);
    EXPECT_EQ(table().numberOfRowsInSection(1), 2);

    list->deleteRowWithObj(ZelRowObject(std::make_shared<std::string>("stranger")));  // held nowhere
    EXPECT_EQ(table().numberOfRowsInSection(0), 2);
}

TEST_F(ZelTableViewTest, AMovePastTheEndOfAnotherSectionHasNoTargetObject) {
    sections.push_back(namesArray({"x", "y"}));
    list->sectionNumber = 2;
    list->canMoveRow = [](const ZelRowObject&) { return true; };
    std::vector<std::pair<std::string, std::string>> moves;
    list->didMoveRow = [&](const ZelTableViewMoveRowParam& param) {
        moves.emplace_back(nameOf(param.fromObj), nameOf(param.toObj));
    };
    show();
    // The reorder grips belong to editing mode, and the layout pass places them before the drags
    // aim at their middle.
    list->setEditing(true, false);
    window->layoutIfNeeded();
    // The x of both drags. With 44-point rows, the first drop, 40 below the centre of "y", lies 18
    // past that row's bottom edge. It lands at index 2 of a two-row section, where no object
    // stands, hence "none".
    const double grip = 320 - TableViewCell::kReorderControlWidth / 2;
    // "c", the last row of the first section, to below "y", the last row of the second.
    host->drag({grip, rowOnScreen({0, 2}).y}, {grip, rowOnScreen({1, 1}).y + 40}, 0.5);
    // "x" onto the first row of the first section: "a" stood there.
    host->settle();
    // The sections are {a, b} and {x, y, c} by now, so both points are taken from the settled
    // layout.
    host->drag({grip, rowOnScreen({1, 0}).y}, {grip, rowOnScreen({0, 0}).y}, 0.5);
    host->settle();
    EXPECT_EQ(moves, (std::vector<std::pair<std::string, std::string>>{{"c", "none"}, {"x", "a"}}));
    // didMoveRow merely records here, so the new order in these arrays is the list's own work.
    Strings first, second;
    for (const auto& object : *sections[0]) first.push_back(nameOf(object));
    for (const auto& object : *sections[1]) second.push_back(nameOf(object));
    EXPECT_EQ(first, (Strings{"x", "a", "b"}));
    EXPECT_EQ(second, (Strings{"y", "c"}));
}

TEST_F(ZelTableViewTest, ASwipeOffersDeleteAndLeavesTheRowToTheScreen) {
    list->canEditRow = [](const ZelRowObject& object) { return nameOf(object) != "a"; };
    Strings deleted;
    list->didCommitDelete = [&](const ZelRowObject& object) { deleted.push_back(nameOf(object)); };
    show();
    const auto swipe = [&](int row) {
        // A quick leftward drag of 150 points that stays level with the row.
        host->drag({250, rowOnScreen({0, row}).y}, {100, rowOnScreen({0, row}).y}, 0.1);
    };
    swipe(0);
    EXPECT_FALSE(table().cellForRowAtIndexPath({0, 0})->showingDeleteConfirmation());
    swipe(1);
    TableViewCell* swiped = table().cellForRowAtIndexPath({0, 1});
    Button* confirm = buttonTitled(*swiped, "删除");
    ASSERT_NE(confirm, nullptr);
    host->tap(centreOnScreen(*confirm));
    host->settle();
    EXPECT_EQ(deleted, Strings{"b"});
    // The list reports the delete and keeps the row; removing the object is left to the owner of
    // didCommitDelete.
    EXPECT_EQ(table().numberOfRowsInSection(0), 3);
}

TEST_F(ZelTableViewTest, PagedListsEndInALoadMoreRowOrALine) {
    const auto loadMore = LoadMoreCell::inits();
    ASSERT_NE(loadMore, nullptr);
    ASSERT_NE(loadMore->loadMoreLabel(), nullptr);
    EXPECT_EQ(loadMore->loadMoreLabel()->text(), "加载更多");
    EXPECT_EQ(loadMore->frame().height(), 44);
    const auto line = PureLineCell::initCell();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->clipsToBounds());
    const auto bottomLine = BottomLineCell::inits();
    ASSERT_NE(bottomLine, nullptr);
    // back() on an empty vector is undefined, so a cell without subviews has to end the test here.
    ASSERT_EQ(bottomLine->subviews().size() > 0, true);
    // Read again after the resize to show that this same view moved: 44 - 1 = 43 before, 60 - 1 =
    // 59 after.
    const View& drawnLine = *bottomLine->subviews().back();
    EXPECT_EQ(drawnLine.frame(), Rect::make(0, 43, 320, 1));
    bottomLine->setFrame(Rect::make(0, 0, 300, 60));  // the line keeps to the bottom and the width
    EXPECT_EQ(drawnLine.frame(), Rect::make(0, 59, 300, 1));
}

TEST_F(ZelTableViewTest, LayoutHelpersBoxAListAndSizeAScrollingPage) {
    auto container = std::make_shared<View>(Rect::make(10, 10, 300, 500));
    auto boxed = std::make_shared<ZelTableView>(Rect::make(0, 0, 300, 132));
    // The container keeps its origin and width but shrinks from 500 to the list's 132 points,
    // which is three rows of 44.
    EtyModal::proccessTBContainerV(*container, boxed);
    EXPECT_EQ(container->frame(), Rect::make(10, 10, 300, 132));
    EXPECT_TRUE(container->clipsToBounds());
    EXPECT_EQ(container->layer().borderWidth(), 1);
    EXPECT_EQ(container->layer().cornerRadius(), 3);
    EXPECT_FALSE(boxed->getInnerTableView()->isScrollEnabled());
    EXPECT_EQ(boxed->getInnerTableView()->separatorStyle(), TableViewCellSeparatorStyle::None);
    EXPECT_EQ(boxed->superview(), container.get());

    ScrollView page(Rect::make(0, 0, 320, 480));
    auto content = std::make_shared<View>(Rect::make(0, 30, 320, 700));
    EtyModal::proccessSCAdjustContentSizeWithSC(page, content);
    // The content ends at 30 + 700 = 730, and 10 points are added below it.
    EXPECT_EQ(page.contentSize(), (Size{320, 740}));
    EXPECT_FALSE(page.showsVerticalScrollIndicator());
    EXPECT_EQ(content->superview(), &page);
}

}  // namespace
