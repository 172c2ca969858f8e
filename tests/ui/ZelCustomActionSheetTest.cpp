/*
 * Tests the action sheet's layout, its slide in and out, what a tap delivers, and above all how
 * long a sheet lives. The fixture shows a sheet over the page and logs chosen rows; the tests then
 * tap or hide and let the host's clock run until the sheet has slid out. Most lifetime checks hold
 * only a weak pointer, so that the test itself does not keep the sheet alive. The class-wide
 * object from sharedEty() refers to the sheet shown last and is shared by all tests, so sheets
 * should be gone when a test ends.
 */
#include "ui/ZelCustomActionSheet.h"

#include "tests/support/ViewSearch.h"
#include "tests/ui/WidgetTest.h"

#include <string>
#include <vector>

using namespace platform;
using testsupport::centreOnScreen;

namespace {

// Reaches the sheet's parts by their position among the container's subviews: the panel first, the
// cancel button second. The references are into the sheet's own views, so the sheet must stay
// alive while they are used.
class ZelCustomActionSheetTest : public testsupport::WidgetTest {
protected:
    // Shows a sheet of the two photo rows over the page, logging the rows chosen, and lets it slide in.
    std::shared_ptr<ZelCustomActionSheet> showPhotoSheet() {
        auto sheet = std::make_shared<ZelCustomActionSheet>(std::vector<std::string>{"拍照", "从相册导入"},
                                                            "返回", "选择");
        sheet->setConfirmBlock([this](const std::string& row) { chosen.push_back(row); });
        sheet->showInView(*page);
        // Without settling, the sheet would still be sliding in, and hide() is ignored during that
        // time.
        host->settle();
        return sheet;
    }
    static const View& panelOf(const ZelCustomActionSheet& sheet) {
        return *sheet.containerView()->subviews()[0];
    }
    static const View& cancelOf(const ZelCustomActionSheet& sheet) {
        return *sheet.containerView()->subviews()[1];
    }

    std::vector<std::string> chosen;
};

}  // namespace

TEST_F(ZelCustomActionSheetTest, ContainerPanelAndCancelFollowTheNumberOfRows) {
    struct Case {
        std::vector<std::string> rows;
        double container, panel, cancelY;
    };
    // The title takes 22 points, each row 40, and the cancel button 40 with 6 above and below.
    // Three rows give a panel of 22 + 120 = 142, cancel at 148 and a container of 194; no rows
    // give 22, 28 and 74.
    const Case cases[] = {{{}, 74, 22, 28}, {{"微信好友", "微信朋友圈", "QQ"}, 194, 142, 148}};
    for (const auto& [rows, container, panel, cancelY] : cases) {
        ZelCustomActionSheet sheet(rows, "取消", "选择");
        EXPECT_EQ(sheet.containerView()->frame(), Rect::make(0, 0, 320, container)) << rows.size();
        EXPECT_EQ(panelOf(sheet).frame(), Rect::make(6, 0, 308, panel)) << rows.size();
        EXPECT_EQ(cancelOf(sheet).frame(), Rect::make(6, cancelY, 308, 40)) << rows.size();
        EXPECT_EQ(container - cancelOf(sheet).frame().maxY(), 6) << "empty strip under the cancel button";
        // Title, rows, then one separator per row on top of them.
        ASSERT_EQ(panelOf(sheet).subviews().size(), 1 + 2 * rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(panelOf(sheet).subviews()[1 + i]->frame(), Rect::make(0, 22 + 40 * double(i), 308, 40));
            EXPECT_EQ(panelOf(sheet).subviews()[1 + i]->tag(), int(i));
        }
    }
}

TEST_F(ZelCustomActionSheetTest, SlidesInOverAHalfDimInAQuarterSecondAndIgnoresHideMeanwhile) {
    auto sheet = std::make_shared<ZelCustomActionSheet>(
        std::vector<std::string>{"微信好友", "微信朋友圈", "QQ"}, "取消", "选择");
    sheet->showInView(*page);
    EXPECT_EQ(sheet->tempParentView(), page.get());
    EXPECT_EQ(ZelCustomActionSheet::sharedEty()->tempObjEty(), sheet);
    // The frame and the dim's alpha have their final values at once; only what is drawn moves
    // there over time.
    EXPECT_EQ(sheet->containerView()->frame(), Rect::make(0, 568 - 194, 320, 194));
    EXPECT_EQ(sheet->overLayView()->frame(), page->bounds());
    EXPECT_DOUBLE_EQ(sheet->overLayView()->alpha(), 0.5);

    host->wait(0.1);
    sheet->hide();  // still sliding in: ignored
    host->wait(0.1);
    EXPECT_FALSE(sheet->beenShow());
    // 0.1 + 0.1 + 0.06 = 0.26 seconds, just past the quarter second, while the check before it
    // came at 0.2.
    host->wait(0.06);
    EXPECT_TRUE(sheet->beenShow());
    host->settle();
    EXPECT_EQ(sheet->containerView()->superview(), page.get()) << "the early hide did not take it away";
    shotIfAsked("ZelCustomActionSheet-568");

    sheet->hide();
    // The parent is let go as soon as hiding starts, but the views leave only after the slide out.
    EXPECT_FALSE(sheet->tempParentView());
    host->wait(0.26);
    EXPECT_FALSE(sheet->containerView()->superview());
    EXPECT_FALSE(sheet->overLayView()->superview());
    EXPECT_FALSE(ZelCustomActionSheet::sharedEty()->tempObjEty());
}

// A sheet still open when its screen goes (as when the app quits with it open) must not outlive it.
TEST_F(ZelCustomActionSheetTest, ASheetLeftOpenGoesWithTheViewItShowsIn) {
    // A view of its own, so that it can be destroyed without taking the fixture's page along.
    auto over = std::make_shared<View>(page->bounds());
    page->addSubview(over);
    std::weak_ptr<ZelCustomActionSheet> left;
    {
        auto sheet = std::make_shared<ZelCustomActionSheet>(std::vector<std::string>{"QQ"}, "取消", "选择");
        sheet->showInView(*over);
        left = sheet;
    }
    host->settle();
    ZelCustomActionSheet::sharedEty()->setTempObjEty(nullptr);  // as the class-wide holder goes at exit
    ASSERT_FALSE(left.expired()) << "a shown sheet stays while the view it shows in does";
    EXPECT_TRUE(left.lock()->beenShow());
    // Both steps are needed: the first drops the page's reference to the view, the second the
    // test's own.
    over->removeFromSuperview();
    over.reset();
    EXPECT_TRUE(left.expired());
}

TEST_F(ZelCustomActionSheetTest, ARowTapDeliversItsTextWhileCancelAndTheDimDeliverNothing) {
    struct Case {
        const char* what;
        std::function<Point(const ZelCustomActionSheet&)> where;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"second row",
         [](const auto& s) { return centreOnScreen(*panelOf(s).subviews()[2]); },
         {"从相册导入"}},
        {"title row", [](const auto& s) { return centreOnScreen(*panelOf(s).subviews()[0]); }, {}},
        {"cancel", [](const auto& s) { return centreOnScreen(cancelOf(s)); }, {}},
        {"dimmed area",
         [](const auto&) {
             // Two rows make a container of 154 points, which starts at y 414 on the 568-point
             // screen, so y 100 is well inside the dim.
             return Point{160, 100};
         },
         {}},
    };
    for (const auto& [what, where, expected] : cases) {
        // The log belongs to the fixture, so a row chosen in an earlier case would otherwise count
        // here.
        chosen.clear();
        std::weak_ptr<ZelCustomActionSheet> weak = showPhotoSheet();  // the screen keeps no reference
        ASSERT_FALSE(weak.expired()) << what;
        host->tap(where(*weak.lock()));
        host->settle();
        EXPECT_EQ(chosen, expected) << what;
        // The title is the one target that closes nothing, so the test hides the sheet itself
        // before the shared checks below.
        if (expected.empty() && std::string(what) == "title row") {
            ASSERT_FALSE(weak.expired()) << "a tap on the title leaves the sheet up";
            weak.lock()->hide();
            host->settle();
        }
        EXPECT_TRUE(weak.expired()) << what << ": the sheet goes once it has slid out";
        EXPECT_EQ(page->subviews().size(), 0u) << what;
    }
}

TEST_F(ZelCustomActionSheetTest, TwoSheetsShownAtOnceBothStayAliveUntilTheyHaveSlidOut) {
    std::weak_ptr<ZelCustomActionSheet> first = showPhotoSheet();
    std::weak_ptr<ZelCustomActionSheet> second = showPhotoSheet();
    EXPECT_EQ(ZelCustomActionSheet::sharedEty()->tempObjEty(), second.lock());
    // The holder already refers to the second sheet, so the first is alive without it and must
    // still finish its slide out.
    first.lock()->hide();
    host->settle();
    EXPECT_TRUE(first.expired());
    ASSERT_FALSE(second.expired()) << "hiding the first does not let go of the second";
    EXPECT_EQ(ZelCustomActionSheet::sharedEty()->tempObjEty(), second.lock());
    // Index 1 is the first row, as index 0 is the title.
    host->tap(centreOnScreen(*panelOf(*second.lock()).subviews()[1]));
    host->settle();
    EXPECT_EQ(chosen, (std::vector<std::string>{"拍照"}));
    EXPECT_TRUE(second.expired());
}

TEST_F(ZelCustomActionSheetTest, TheClassWideHolderHasNothingToShow) {
    ZelCustomActionSheet::sharedEty()->showInView(*page);
    host->settle();
    EXPECT_TRUE(page->subviews().empty());
    EXPECT_FALSE(ZelCustomActionSheet::sharedEty()->tempObjEty());
}

TEST_F(ZelCustomActionSheetTest, ShowsOverAShortScreen) {
    // This replaces the page and the host, so it must come before the sheet is shown.
    makeScreen(480);
    const auto sheet = showPhotoSheet();
    EXPECT_EQ(sheet->containerView()->frame().maxY(), 480);
    shotIfAsked("ZelCustomActionSheet-480");
    // Hides the sheet and lets it slide out, so that the class-wide holder does not carry it into
    // the next test.
    sheet->hide();
    host->settle();
}
