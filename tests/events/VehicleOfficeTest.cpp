/*
 * These tests drive the vehicle office menu and the pages its rows open, with page addresses
 * pointed at the fixture's own server. A test opens the menu, taps a row by its text, takes the
 * page screen from the top of the stack and waits for its web view before reading titles,
 * requests, spinner and toast. The office host is set outside the test object, so a test that
 * changes it relies on TearDown to put it back for the next one.
 */
#include "api/ApiConfig.h"
#include "events/ItemCarMagageView.h"
#include "events/ItemCarManageMenuCell.h"
#include "events/ItemCarManageMenuView.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/events/OutsideQueryFixture.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "ui/ZelTableView.h"

namespace {

class VehicleOfficeTest : public outsidequery::OutsideQueryTest {
protected:
    // Runs after failed tests too, so a host changed in a test body does not leak into later ones.
    // The address is built from server().port() before the base class tears down.
    void TearDown() override {
        setVehicleOfficeHost("127.0.0.1:" + std::to_string(server().port()));
        OutsideQueryTest::TearDown();
    }
    // A non-void function cannot use ASSERT, so a null menu is recorded here as a failure and
    // still returned; callers that use the menu must check it themselves.
    std::shared_ptr<ItemCarManageMenuView> openMenu() {
        auto menu = open<ItemCarManageMenuView>(ItemCarManageMenuView::kClassName);
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // The texts of a list's rows as its cells show them, top to bottom.
    static std::vector<std::string> rowTexts(const ZelTableView& list) {
        std::vector<std::string> texts;
        // Reads visible cells, so a row cut out of view would be missing from the result. Cells of
        // another class are skipped.
        for (auto* cell : list.getInnerTableView()->visibleCells())
            if (auto* row = dynamic_cast<ItemCarManageMenuCell*>(cell)) texts.push_back(row->lbTitle->text());
        return texts;
    }
};

using Texts = std::vector<std::string>;

TEST_F(VehicleOfficeTest, TheTwoListsShowAllTheirRowsInRoundedGreyBoxesThatDoNotScroll) {
    auto menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->titleString(), "车驾管");
    // Cells and sizes are read straight from the views below, so layout has to be done first.
    window->layoutIfNeeded();
    EXPECT_EQ(rowTexts(*menu->tbv), (Texts{"机动车业务指南", "驾驶证业务指南"}));
    EXPECT_EQ(rowTexts(*menu->tbv2),
              (Texts{"1、办理驾驶证业务", "2、办理机动车业务", "3、业务办理查询", "4、办理流程和所需材料"}));
    for (const auto* list : {menu->tbv.get(), menu->tbv2.get()}) {
        EXPECT_EQ(list->layer().borderWidth(), 1);
        EXPECT_EQ(list->layer().cornerRadius(), 4);
        EXPECT_TRUE(list->clipsToBounds());
        EXPECT_FALSE(list->getInnerTableView()->isScrollEnabled());
        // With scrolling off, a content height above the box height would put rows out of reach,
        // and one below it would leave a gap.
        EXPECT_EQ(list->getInnerTableView()->contentSize().height, list->bounds().size.height);
    }
}

TEST_F(VehicleOfficeTest, EachEntryOpensItsOfficePageTitledWithTheEntry) {
    // The title is both the row text to tap and the title of the screen it opens; pageTitle is
    // what the loaded page calls itself. They differ for numbered rows: "3、业务办理查询" opens a page
    // titled "业务办理查询".
    struct Entry {
        const char* title;
        const char* path;
        const char* pageTitle;
    };
    const Entry entries[] = {
        {"机动车业务指南", "/html/jdc/index.html", "机动车业务指南"},
        {"驾驶证业务指南", "/html/jsz/index.html", "驾驶证业务指南"},
        {"1、办理驾驶证业务", "/ZiZhu/New/jszyw.html", "办理驾驶证业务"},
        {"2、办理机动车业务", "/ZiZhu/New/jdcyw.html", "办理机动车业务"},
        {"3、业务办理查询", "/ZiZhu/ZiZhuCX.aspx", "业务办理查询"},
        {"4、办理流程和所需材料", "/ZiZhu/New/flow.html", "办理流程和所需材料"},
    };
    auto menu = openMenu();
    ASSERT_NE(menu, nullptr);
    for (const auto& [title, path, pageTitle] : entries) {
        // Empties the request log so that the count below covers this row's tap alone.
        server().clearRequests();
        tapText(title);
        rest();
        auto page = topScreen<ItemCarMagageView>();
        ASSERT_NE(page, nullptr) << title;
        EXPECT_EQ(page->titleString(), title);
        ASSERT_TRUE(waitForPage(*page->webV)) << title;
        EXPECT_EQ(page->webV->title(), pageTitle);
        EXPECT_EQ(requestsTo(path).size(), 1u) << title;
        EXPECT_FALSE(page->actV->isAnimating()) << title;
        // The next turn taps a menu row, so the menu has to be on top again.
        navigation->popViewController(false);
        rest();
    }
}

TEST_F(VehicleOfficeTest, APageThatCannotLoadStopsTheSpinnerAndSaysTheNetworkFailed) {
    // Has to come before the tap, as the tap starts the load.
    setVehicleOfficeHost("127.0.0.1:1");  // nobody listens there
    auto menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tapText("3、业务办理查询");
    rest();
    auto page = topScreen<ItemCarMagageView>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(waitForToast("网络连接失败"));
    EXPECT_FALSE(page->actV->isAnimating());
    EXPECT_FALSE(page->webV->isLoading());
}

// Leaving a page for another before it has come stops its load; that stop is no failure to tell.
TEST_F(VehicleOfficeTest, APageLeftForAnotherBeforeItCameSaysNothingAndTheOtherShows) {
    const auto held = testsupport::HeldAnswers::holdAsServed(server(), "/ZiZhu/ZiZhuCX.aspx");
    auto menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tapText("3、业务办理查询");
    // Makes sure that the first load has reached the server. Without this wait the second load
    // could replace one that was never sent, and the test would prove nothing.
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    rest();
    auto page = topScreen<ItemCarMagageView>();
    ASSERT_NE(page, nullptr);
    page->webV->loadURL(server().baseUrl() + "/ZiZhu/New/flow.html");
    EXPECT_EQ(toast(), "");
    ASSERT_TRUE(waitForPage(*page->webV));
    // The held answer is let go only after the second page is in, the latest moment at which it
    // could still replace the title or raise a toast. The checks are then repeated once all is
    // quiet.
    held->release();
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(toast(), "");
    EXPECT_EQ(page->webV->title(), "办理流程和所需材料");
    EXPECT_FALSE(page->actV->isAnimating());
}

TEST_F(VehicleOfficeTest, TheMenuShowsEveryEntryAndAPageItsTitleOnBothHeights) {
    expectShownAtBothHeights("vehicle-office-menu", [this] { openMenu(); },
                             {"车驾管", "机动车业务指南", "驾驶证业务指南", "1、办理驾驶证业务",
                              "2、办理机动车业务", "3、业务办理查询", "4、办理流程和所需材料"});
    expectShownAtBothHeights("vehicle-office-page",
                             [this] {
                                 // An ASSERT in this lambda leaves the lambda alone, not the test
                                 // around it.
                                 openMenu();
                                 tapText("4、办理流程和所需材料");
                                 rest();
                                 auto page = topScreen<ItemCarMagageView>();
                                 ASSERT_NE(page, nullptr);
                                 ASSERT_TRUE(waitForPage(*page->webV));
                             },
                             {"4、办理流程和所需材料"});
}

}  // namespace
