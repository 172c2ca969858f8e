/*
 * Checks the sign screen that shows one road's boards in a grid, with a road chooser that slides
 * in from the right edge. Opening the screen fetches the roads, picks the first and fetches its
 * signs; choosing another road renames the title and loads that road's signs instead. The tests
 * drive this by taps and typing, or call chooseVMSRoad directly where the way to the road does not
 * matter. They then compare the chooser's position, the expander's state and the server's
 * requests. Slides are animated, so let the host settle before reading positions.
 */
#include "cameras/VerticalScreenfulGrid.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "diagrams/ItemVMSChooseRoadCell.h"
#include "diagrams/ItemVMSChooseRoadView.h"
#include "diagrams/ItemVMSDataView.h"
#include "diagrams/ItemVMSView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/diagrams/SignScreenFixture.h"
#include "ui/ZelExpanderHelper.h"
#include "ui/ZelTableView.h"

#include <functional>

namespace {

class OlderSignScreenTest : public testsupport::SignScreenTest {
protected:
    // Returns once the tiles in view have finished loading, so it cannot be used while a test
    // holds back the first road's signs.
    std::shared_ptr<ItemVMSDataView> openScreen() {
        auto screen = openRegistered<ItemVMSDataView>();
        if (screen) {
            EXPECT_TRUE(waitUntilLoaded(screen->grid->tilesInView()));
        }
        return screen;
    }
    // Runs `check` on the screen opened afresh on the short and on the tall screen.
    void onBothHeights(const std::function<void(ItemVMSDataView&, double screenHeight)>& check) {
        // The trace adds the height to each failure message. An ASSERT that fails inside the check
        // leaves only the check, so the other height still runs; a screen that does not open ends
        // the whole loop.
        for (const double screenHeight : {480.0, 568.0}) {
            SCOPED_TRACE(screenHeight);
            useScreenHeight(screenHeight);
            const auto screen = openScreen();
            ASSERT_NE(screen, nullptr);
            check(*screen, screenHeight);
        }
    }
    // The chooser's state as a position on the 320 point wide screen: folded it is 320 less
    // getMargin(), with just that margin showing, and open it is 320 less the chooser's full
    // width.
    static double chooserLeft(const ItemVMSDataView& screen) { return screen.vmsRoadView->frame().minX(); }
    void tapTab(const ItemVMSDataView& screen) {
        host->tap(testsupport::centreOnScreen(*screen.vmsRoadView->expanderContainer));
    }
    // Reads the chooser's filtered list, not the cells on the screen, so roads scrolled out of
    // view count too.
    static std::vector<std::string> shownRoads(const ItemVMSChooseRoadView& chooser) {
        std::vector<std::string> names;
        for (const auto& road : chooser.filterList) names.push_back(road->roadname.value_or(""));
        return names;
    }
    void tapRoad(const ItemVMSDataView& screen, int row) {
        auto& table = *screen.vmsRoadView->tbV->getInnerTableView();
        // The table needs a finished layout before it can hand out the cell at its final place. A
        // row without a cell gives null, hence the assert before the tap.
        window->layoutIfNeeded();
        auto* cell = table.cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        host->tap(testsupport::centreOnScreen(*cell));
    }
};

TEST_F(OlderSignScreenTest, OpensOnTheFirstRoadWithTheChooserFoldedAtTheRightEdge) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleString(), "诱导板");
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(apiRequests(), (Strings{"poi/fetchBoardRoads", "poi/fetchBoardByRoad"}));
    ASSERT_FALSE(screen->attachAllRoad.empty());
    EXPECT_EQ(screen->attachVMSRoad, screen->attachAllRoad.front());
    EXPECT_EQ(screen->lbTitle->text(), "人民路");
    EXPECT_EQ(screen->vmsRoadView->currentChoosenRoad, screen->attachAllRoad.front());
    // Nine signs are more than the six that fit, so the request check below can tell a first
    // screenful from the whole road.
    ASSERT_EQ(screen->attachList.size(), 9u);
    EXPECT_EQ(screen->grid->tileView(0)->frame().size, (platform::Size{140, 120}));
    EXPECT_EQ(boardRequests(), idsOf(screen->attachList, 0, 6));  // three rows on a tall screen
    EXPECT_EQ(chooserLeft(*screen), 320 - screen->vmsRoadView->getMargin());
    EXPECT_FALSE(screen->overLayView->isUserInteractionEnabled());
    EXPECT_FALSE(screen->expander->currentExpandState());
}

TEST_F(OlderSignScreenTest, TheChooserShowsNineRowsOnAShortScreenAndElevenOnATallOne) {
    for (const auto& [screenHeight, rows] : {std::pair{480.0, 9}, std::pair{568.0, 11}}) {
        useScreenHeight(screenHeight);
        const auto screen = openScreen();
        ASSERT_NE(screen, nullptr);
        const auto& chooser = *screen->vmsRoadView;
        // The row height is the table's height shared out over the wanted rows, so the result need
        // not be a whole number and is compared with a small tolerance. The table must then really
        // use that height for its rows.
        EXPECT_NEAR(chooser.cellHei, chooser.tbV->frame().height() / rows, 0.001) << screenHeight;
        EXPECT_NEAR(chooser.tbV->getInnerTableView()->rectForRowAtIndexPath({0, 0}).height(), chooser.cellHei,
                    0.001);
    }
}

TEST_F(OlderSignScreenTest, ASecondTapOnTheTabWhileItSlidesIsRefusedAndTheGridTapOnlyCloses) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    tapTab(*screen);
    // A third of the way into the slide. Were the second tap accepted, it would turn the chooser
    // back and the state checked below would be folded.
    host->wait(0.1);
    tapTab(*screen);  // during the 0.3 s slide: refused
    host->settle();
    EXPECT_TRUE(screen->expander->currentExpandState());
    EXPECT_EQ(chooserLeft(*screen), 320 - screen->vmsRoadView->frame().width());
    // The overlay takes touches only while the chooser is open; that is how it catches the tap
    // meant for a board and folds the chooser instead.
    EXPECT_TRUE(screen->overLayView->isUserInteractionEnabled());
    EXPECT_FALSE(screen->vmsRoadView->getArrowImageV().transform().isIdentity());

    host->tap(testsupport::centreOnScreen(*screen->grid->tileView(0)));  // under the overlay
    host->settle();
    EXPECT_EQ(popOver<ItemGetServiceVMSPopView>(*screen), nullptr);
    EXPECT_FALSE(screen->expander->currentExpandState());
    EXPECT_EQ(chooserLeft(*screen), 320 - screen->vmsRoadView->getMargin());
    EXPECT_FALSE(screen->overLayView->isUserInteractionEnabled());
    EXPECT_TRUE(screen->vmsRoadView->getArrowImageV().transform().isIdentity());

    tapView(*screen->grid->tileView(0));  // closed: the tap reaches the board
    // The same tile that gave no pager above now opens one, so it was the overlay that held the
    // tap back.
    EXPECT_NE(popOver<ItemGetServiceVMSPopView>(*screen), nullptr);
}

// Escape folds the open chooser as a tap on the grid does; with the chooser folded it goes back.
TEST_F(OlderSignScreenTest, EscapeFoldsTheOpenChooserAndOnlyThenLeavesTheScreen) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    tapTab(*screen);
    host->settle();
    ASSERT_TRUE(screen->expander->currentExpandState());
    ASSERT_TRUE(host->pressEscape());
    host->settle();
    EXPECT_FALSE(screen->expander->currentExpandState());
    EXPECT_EQ(chooserLeft(*screen), 320 - screen->vmsRoadView->getMargin());
    // The first press is used up by the chooser: the same screen must still be on top.
    EXPECT_EQ(topScreen<ItemVMSDataView>(), screen);

    ASSERT_TRUE(host->pressEscape());
    settleAll();
    EXPECT_FALSE(screen->expander->currentExpandState());
    EXPECT_NE(topScreen<ItemVMSDataView>(), screen);
}

TEST_F(OlderSignScreenTest, TypingFiltersByInitialsOrCharactersAndAMissShowsNoData) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    auto& chooser = *screen->vmsRoadView;
    std::vector<std::string> all;
    for (const auto& road : screen->attachAllRoad) all.push_back(road->roadname.value_or(""));
    tapTab(*screen);
    host->settle();
    tapView(*chooser.tf);
    struct Step {
        const char* typed;  // null: clear the field with backspaces
        std::vector<std::string> shown;
    };
    // The letters "rml" are the pinyin initials of 人民路. Typing adds to what the field holds, and
    // nothing clears it between the third and fourth steps, so the miss is looked up as "北湖zzz".
    const Step steps[] = {
        {"rml", {"人民路"}}, {nullptr, all}, {"北湖", {"北湖大道"}}, {"zzz", {}}, {nullptr, all}};
    for (const Step& step : steps) {
        if (step.typed) {
            host->type(step.typed);
        } else {
            while (!chooser.tf->text().empty()) host->pressBackspace();
        }
        host->settle();
        EXPECT_EQ(shownRoads(chooser), step.shown) << (step.typed ? step.typed : "(cleared)");
        // The notice is put into the view tree only for an empty result, so having a superview
        // must agree with the list being empty. The text search then confirms that it can be seen.
        EXPECT_EQ(chooser.noDataView->superview() != nullptr, step.shown.empty());
        EXPECT_EQ(shows("暂无数据"), step.shown.empty());
    }
}

// The folded tab stands clear of the grid's cards, the grid sits in the middle of the screen, and the
// open chooser filtered to one road is white under its row: the see-through panel shows nothing of
// the grid there.
TEST_F(OlderSignScreenTest, TheFoldedTabClearsTheCentredTilesAndTheFilteredChooserIsWhiteUnderItsRows) {
    onBothHeights([&](ItemVMSDataView& screen, double) {
        auto& chooser = *screen.vmsRoadView;
        // Passing null converts to window coordinates, the common ground for comparing views that
        // have different parents.
        const platform::Rect tab =
            chooser.expanderContainer->convertRectToView(chooser.expanderContainer->bounds(), nullptr);
        // Starting values at the opposite edges, so the first card replaces both of them.
        double leftMost = 320;
        double rightMost = 0;
        for (const auto& tile : screen.grid->tilesInView()) {
            // The negative inset grows the tile by 4 points on each side to take in the white card
            // around it.
            const platform::Rect card = tile->convertRectToView(tile->bounds(), nullptr).insetBy(-4, -4);
            EXPECT_FALSE(card.intersects(tab)) << tile->frame().minX() << ", " << tile->frame().minY();
            leftMost = std::min(leftMost, card.minX());
            rightMost = std::max(rightMost, card.maxX());
        }
        EXPECT_GT(leftMost, 0);
        // Equal gaps at both sides mean that the grid is centred: the left gap is leftMost and the
        // right one is 320 - rightMost.
        EXPECT_DOUBLE_EQ(leftMost, 320 - rightMost);

        tapTab(screen);
        host->settle();
        tapView(*chooser.tf);
        host->type("北湖");
        host->settle();
        ASSERT_EQ(shownRoads(chooser).size(), 1u);
        const auto shot = platform::Renderer::snapshot(*window, 1);
        ASSERT_NE(shot, nullptr);
        const platform::Rect table = chooser.tbV->convertRectToView(chooser.tbV->bounds(), nullptr);
        // Starts two rows down, clear of the one matching row and the space right below it, and
        // samples every half row and every 20 points across. The few points left out at the edges
        // keep borders from counting. The full value also demands an opaque pixel.
        for (double y = table.minY() + 2 * chooser.cellHei; y < table.maxY() - 2; y += chooser.cellHei / 2) {
            for (double x = table.minX() + 4; x < table.maxX() - 4; x += 20)
                ASSERT_EQ(shot->pixel(int(x), int(y)), 0xFFFFFFFFu) << x << ", " << y;
        }
    });
}

// The road's name keeps clear of the chooser on both heights, folded or open: the tab stays at the right
// end of the road-name row while the panel slides in under that row.
TEST_F(OlderSignScreenTest, TheRoadsNameStaysClearOfTheTabAndTheOpenPanel) {
    const auto inWindow = [](const platform::View& view, platform::Rect rect) {
        return view.convertRectToView(rect, nullptr);
    };
    onBothHeights([&](ItemVMSDataView& screen, double screenHeight) {
        auto& chooser = *screen.vmsRoadView;
        // The lambda is a projection: each road is turned into its name, which is then compared
        // with the text.
        const auto road = std::ranges::find(screen.attachAllRoad, "北湖大道",
                                            [](const auto& road) { return road->roadname.value_or(""); });
        ASSERT_NE(road, screen.attachAllRoad.end());
        chooser.chooseVMSRoad(*road);
        settleAll();
        // The area of the text itself, not the label's bounds, since an empty part of the label
        // may lie under the chooser without hiding anything.
        const platform::Rect name = inWindow(*screen.lbTitle, screen.lbTitle->textRect());
        // Measured before the tap, as the place the tab must still have once the panel is out,
        // although the chooser's own frame has moved left by then.
        const platform::Rect foldedTab =
            inWindow(*chooser.expanderContainer, chooser.expanderContainer->bounds());
        tapTab(screen);
        host->settle();
        ASSERT_TRUE(screen.expander->currentExpandState());
        EXPECT_EQ(inWindow(*chooser.expanderContainer, chooser.expanderContainer->bounds()), foldedTab);
        // The parts are checked one by one, since the claim is about what the chooser shows and
        // not about its whole frame.
        for (const auto& part :
             {chooser.expanderContainer, chooser.midBackV, chooser.topV, chooser.tbContainerV})
            EXPECT_FALSE(inWindow(*part, part->bounds()).intersects(name));
        EXPECT_TRUE(host->shot(shotPath("older-signs-open-" + std::to_string(int(screenHeight)))));
    });
}

TEST_F(OlderSignScreenTest, ChoosingARoadClosesTheChooserNamesTheRoadAndLoadsItsSigns) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    tapTab(*screen);
    host->settle();
    // Forgets the first road's requests, so the road name checked below comes from the choice made
    // here.
    server().clearRequests();
    tapRoad(*screen, 1);
    settleAll();
    EXPECT_TRUE(waitUntilLoaded(screen->grid->tilesInView()));
    const auto& road = screen->attachAllRoad[1];
    EXPECT_FALSE(screen->expander->currentExpandState());
    EXPECT_EQ(screen->lbTitle->text(), road->roadname.value_or(""));
    EXPECT_EQ(lastRequest("poi/fetchBoardByRoad")->field("roadname"), road->roadname);
    ASSERT_FALSE(screen->attachList.empty());
    EXPECT_EQ(screen->attachList[0]->roadname, road->roadname);
    // The chosen road is also marked in the list: its cell is looked up after everything has
    // settled and must carry the highlight colour.
    auto* cell = dynamic_cast<ItemVMSChooseRoadCell*>(
        screen->vmsRoadView->tbV->getInnerTableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lbName->textColor(), platform::Color::fromRGBA255(27, 177, 233));
}

TEST_F(OlderSignScreenTest, AFailedBoardShowsTheErrorPictureAndStillOpensThePager) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The failing picture belongs to the second sign of a road with two, so the failed tile is
    // number 1.
    const auto failing = std::ranges::find(screen->attachAllRoad, roadWithFailingPicture(),
                                           [](const auto& road) { return road->roadname.value_or(""); });
    ASSERT_NE(failing, screen->attachAllRoad.end());
    screen->vmsRoadView->chooseVMSRoad(*failing);
    settleAll();
    EXPECT_TRUE(waitUntilLoaded(screen->grid->tilesInView()));
    ASSERT_EQ(screen->grid->tileCount(), 2);
    const auto& failed = *screen->grid->tileView(1);
    EXPECT_EQ(failed.image(), EtyModal::getErrImg());
    // Here a failed board stays open to taps, while the grid of favourites turns them off.
    ASSERT_TRUE(failed.isUserInteractionEnabled());
    tapView(failed);
    const auto pop = popOver<ItemGetServiceVMSPopView>(*screen);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->lbTitle->text(), screen->attachList[1]->poiname.value_or(""));
}

// The first road's answer is held until the second road's signs are shown, then released. If the
// screen took whichever answer came last, the old road's signs would appear under the new road's
// name.
TEST_F(OlderSignScreenTest, AnAnswerForARoadChosenBeforeTheLastOneIsDropped) {
    const auto held = holdTheFirstRoadsSigns();
    ASSERT_TRUE(ScreenRegistry::shared().open(ItemVMSDataView::kClassName));
    // The choice below must come after the first request has reached the server, or there would be
    // no late answer to drop.
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    host->settle();
    const auto screen = topScreen<ItemVMSDataView>();
    ASSERT_NE(screen, nullptr);
    tapTab(*screen);
    host->settle();
    tapRoad(*screen, 1);
    const auto later = screen->attachAllRoad[1];
    // The second road has one sign and the first has nine, so the list's size alone would give
    // away a late answer that was let in.
    ASSERT_TRUE(waitForMain([&] { return screen->attachList.size() == 1; }));
    held->release();
    settleAll();
    ASSERT_EQ(screen->attachList.size(), 1u);
    EXPECT_EQ(screen->attachList[0]->roadname, later->roadname);
    EXPECT_EQ(screen->lbTitle->text(), later->roadname.value_or(""));
    // Dropping the old answer must not leave the grid locked as if it were still loading.
    EXPECT_TRUE(screen->sc->isUserInteractionEnabled());
}

// The shortcut leads to ItemVMSView, a different screen from the one tested above; the title tells
// them apart, 情报板 here and 诱导板 there.
TEST_F(OlderSignScreenTest, TheModelsSignShortcutOpensTheSignPage) {
    EtyModal::naviToVMS();
    settleAll();
    const auto page = topScreen<ItemVMSView>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleString(), "情报板");
}

}  // namespace
