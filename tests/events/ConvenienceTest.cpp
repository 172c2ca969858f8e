/*
 * Drives the convenience screen against the sample server and checks when each tab loads, what a
 * failed or empty answer leaves behind, and what the buttons of a row do. Tests open the screen,
 * move with chooseTab and read the server's request log through kindsAsked, whose order shows
 * which page loaded and when. The first page loads as soon as the screen opens, so handlers and
 * faults have to be installed before that.
 */
#include "events/BianMinCell2.h"
#include "events/ItemConvientMapView.h"
#include "events/ItemConvientView.h"
#include "model/EtyBianmin.h"
#include "platform/services/PhoneCall.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PageControl.h"
#include "tests/cameras/MapScreenFixture.h"
#include "ui/ComTab3.h"
#include "ui/PageScrollView.h"
#include "ui/ZelHudView.h"
#include "ui/ZelTableView.h"

using platform::Json;
using sampleserver::Answer;
using sampleserver::Fault;

namespace {

class ConvenienceTest : public maptest::MapScreenTest {
protected:
    // The "poitype" of each convenience request so far, in order.
    std::vector<std::string> kindsAsked() const {
        // A request without the field is kept as an empty string, so it still upsets a comparison
        // instead of vanishing from the list.
        std::vector<std::string> kinds;
        for (const auto& request : requestsTo("poi/fetchBianmin"))
            kinds.push_back(request.field("poitype").value_or(""));
        return kinds;
    }
    std::shared_ptr<ItemConvientView> openServices() {
        auto screen = open<ItemConvientView>(ItemConvientView::kClassName);
        EXPECT_NE(screen, nullptr);
        // The answer has to be in before the host settles, so that the layout the tests read
        // already includes the loaded rows.
        settleRequests();
        host->settle();
        return screen;
    }
    void chooseTab(const char* title) {
        const auto tab = host->findText(title);
        // ASSERT in a helper leaves only the helper: a missing title is recorded as a failure, but
        // the calling test carries on.
        ASSERT_TRUE(tab) << title;
        host->tap(*tab);
        host->wait(1);  // the pager scrolls to the page
        settleRequests();
        host->settle();
    }
    // A null list counts as no rows, so 0 does not tell a list that never came from an empty one.
    // The empty-list test therefore looks at the pointer itself.
    static size_t rowsOf(const ItemConvientListView& page) { return page.datas ? page.datas->size() : 0; }
};

using Kinds = std::vector<std::string>;

// The first page is 拥堵点 and asks for 401; 内涝点 asks for 402, 快处快赔点 for 403 and 违章抓拍点 for 404.
// Choosing a tab whose list is there adds nothing to the log, which is why the last step, back to
// 快处快赔点, leaves it at four entries.
TEST_F(ConvenienceTest, EachTabLoadsOnceWhenFirstChosenByTapOrSwipe) {
    auto screen = openServices();
    EXPECT_EQ(screen->titleString(), "便民服务");
    EXPECT_EQ(kindsAsked(), (Kinds{"401"}));
    EXPECT_GT(rowsOf(*screen->pages[0]), 0u);
    EXPECT_EQ(screen->pagev->getPageControl().superview(), nullptr);
    chooseTab("内涝点");
    EXPECT_EQ(screen->pagev->getCurrentIndex(), 1);
    EXPECT_EQ(kindsAsked(), (Kinds{"401", "402"}));
    chooseTab("拥堵点");
    EXPECT_EQ(kindsAsked(), (Kinds{"401", "402"}));
    // A swipe to the third page selects its tab in the strip.
    window->layoutIfNeeded();
    // Two leftward swipes go from page 0 over page 1 to page 2. Page 1 has its list already, so
    // only 403 is added.
    for (int page = 0; page < 2; ++page) {
        host->drag({250, 300}, {30, 300}, 0.2);
        host->wait(1);
        settleRequests();
    }
    EXPECT_EQ(screen->pagev->getCurrentIndex(), 2);
    EXPECT_EQ(screen->topTab->currentIndex(), 2);
    EXPECT_EQ(kindsAsked(), (Kinds{"401", "402", "403"}));
    chooseTab("违章抓拍点");
    chooseTab("快处快赔点");
    EXPECT_EQ(kindsAsked(), (Kinds{"401", "402", "403", "404"}));
}

TEST_F(ConvenienceTest, AFailedTabLoadsAgainWhenChosenAgain) {
    struct Case {
        Fault fault;
        const char* toast;
    };
    for (const auto& [fault, toast] :
         {Case{Fault::Refused, "操作失败"}, Case{Fault::HtmlPage, "网络连接失败"}}) {
        // Each round counts from an empty log; otherwise the second would begin with the 401, 402,
        // 401 of the first.
        server().clearRequests();
        server().setFault("poi/fetchBianmin", fault);
        ASSERT_TRUE(ScreenRegistry::shared().open(ItemConvientView::kClassName));
        settleRequests();
        platform::RunLoop::main().runUntilIdle();
        // The toast is read before rest() and any longer wait, since it goes away with time.
        EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), toast);
        rest();
        auto screen = topScreen<ItemConvientView>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(rowsOf(*screen->pages[0]), 0u);
        server().clearFaults();
        // The failed page is the current one, so it has to be left before it can be chosen again.
        // 内涝点 loads on the way, which gives 401, 402, 401.
        chooseTab("内涝点");
        chooseTab("拥堵点");
        EXPECT_EQ(kindsAsked(), (Kinds{"401", "402", "401"})) << toast;
        EXPECT_GT(rowsOf(*screen->pages[0]), 0u) << toast;
        chooseTab("内涝点");
        EXPECT_EQ(kindsAsked(), (Kinds{"401", "402", "401"})) << toast;  // a page with its list keeps it
        navigation->popToRootViewController(false);
        host->wait(3);
    }
}

TEST_F(ConvenienceTest, AnEmptyListShowsAnEmptyTableWithoutAMessage) {
    server().handle("poi/fetchBianmin",
                    [](const sampleserver::Request&) { return Answer::ok(Json::array()); });
    auto screen = openServices();
    // An answer without places still gives the page a list, only an empty one; rowsOf would report
    // 0 for a null list too.
    ASSERT_TRUE(screen->pages[0]->datas);
    EXPECT_TRUE(screen->pages[0]->datas->empty());
    EXPECT_FALSE(ZelHudView::sharedView()->superview());
}

TEST_F(ConvenienceTest, TheCallButtonLetsTheUserPickOneOfSeveralNumbersAndDialsOnlyDigits) {
    server().handle("poi/fetchBianmin", [](const sampleserver::Request&) {
        Json list = Json::array();
        // One phone field carries two numbers, parted by the full-width semicolon. The chooser
        // offers the second as it is written, "(0571)1234567", and the address dialled keeps only
        // its digits, "tel:05711234567".
        list.push(Json::object({{"name", Json("快处快赔中心")},
                                {"address", Json("人民路8号")},
                                {"phone", Json(" 0571-8765 4321 ；(0571)1234567 ")},
                                {"latitude", Json("29.8850")},
                                {"longitude", Json("118.4350")}}));
        return Answer::ok(std::move(list));
    });
    auto screen = openServices();
    chooseTab("快处快赔点");
    // The handler ignores the kind asked for, so this page gets the same place as the others
    // would; its rows are BianMinCell2, the cell with the call button.
    auto* table = screen->pages[2]->tbV->getInnerTableView().get();
    window->layoutIfNeeded();
    auto* cell = dynamic_cast<BianMinCell2*>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lbName->text(), "快处快赔中心");
    EXPECT_EQ(cell->lbAddress->text(), "人民路8号");
    tap(*cell->btnCall);
    host->settle();
    // With two numbers to choose from, the tap on the button alone must not dial; the address
    // appears only after one is picked.
    EXPECT_FALSE(platform::PhoneCall::shared().lastDialledAddress());
    EXPECT_TRUE(host->findText("选择电话"));
    const auto second = host->findText("(0571)1234567");
    ASSERT_TRUE(second);
    host->tap(*second);
    host->settle();
    ASSERT_TRUE(platform::PhoneCall::shared().lastDialledAddress());
    EXPECT_EQ(*platform::PhoneCall::shared().lastDialledAddress(), "tel:05711234567");
}

TEST_F(ConvenienceTest, TheMapButtonOpensThePlacesOwnMapAndTheRowItselfDoesNothing) {
    auto screen = openServices();
    auto* table = screen->pages[0]->tbV->getInnerTableView().get();
    window->layoutIfNeeded();
    auto* cell = dynamic_cast<BianMinCell*>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    // The name label stands for the row itself: tapping it must leave this screen on top, and only
    // the map button may open another.
    tap(*cell->lbName);
    host->settle();
    EXPECT_EQ(topScreen<ItemConvientView>(), screen);
    tap(*cell->btnMap);
    host->settle();
    auto placeMap = topScreen<ItemConvientMapView>();
    ASSERT_NE(placeMap, nullptr);
    EXPECT_EQ(placeMap->titleString(), "查看地图");
    ASSERT_NE(placeMap->placeAn, nullptr);
    // any_cast throws unless the stored type is exactly this shared_ptr. Comparing the pointers
    // shows that the pin carries the very object the list holds, not an equal copy.
    EXPECT_EQ(std::any_cast<std::shared_ptr<EtyBianmin>>(placeMap->placeAn->bringObj),
              screen->pages[0]->datas->front());
}

// The list shows its tab and its first place's name and address; the map it opens shows its title. The
// pictures are written for a person to look at.
TEST_F(ConvenienceTest, TheListAndThePlacesMapShowTheirTextsOnBothHeights) {
    for (const double screenHeight : {568.0, 480.0}) {
        // Set before the screen opens, so that it is laid out for this height from the start.
        useScreenHeight(screenHeight);
        auto screen = openServices();
        chooseTab("快处快赔点");
        auto* table = screen->pages[2]->tbV->getInnerTableView().get();
        auto* cell = dynamic_cast<BianMinCell*>(table->cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(cell, nullptr);
        window->layoutIfNeeded();
        EXPECT_TRUE(host->findText("快处快赔点")) << screenHeight;
        EXPECT_FALSE(cell->lbName->text().empty()) << screenHeight;
        EXPECT_TRUE(host->findText(cell->lbName->text())) << screenHeight;
        EXPECT_TRUE(host->findText(cell->lbAddress->text())) << screenHeight;
        EXPECT_TRUE(host->shot(shotPath("convenience-" + std::to_string(int(screenHeight)))));
        tap(*cell->btnMap);
        host->settle();
        auto placeMap = topScreen<ItemConvientMapView>();
        ASSERT_NE(placeMap, nullptr);
        // The picture is taken after the map tiles are in, and the pin is selected without
        // animation so that no half-finished movement is caught in it.
        ASSERT_TRUE(waitForTiles(*placeMap->mapV));
        host->settle();
        placeMap->mapV->selectAnnotation(placeMap->placeAn, false);
        host->settle();
        EXPECT_TRUE(host->findText("查看地图")) << screenHeight;
        EXPECT_TRUE(host->shot(shotPath("place-map-" + std::to_string(int(screenHeight)))));
        // Back to the root, so the next height opens a new screen rather than stacking one on this
        // map.
        navigation->popToRootViewController(false);
        host->settle();
    }
}

}  // namespace
