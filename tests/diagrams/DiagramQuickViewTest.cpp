/*
 * Covers how the diagram overview is reached and how its pictures get their colours. One half
 * calls proccessPushIn with complete, missing or outdated data and follows the toasts, the busy
 * message and the downloads until the screen may open. The other half opens the overview, lets it
 * ask the sample server for road states, and reads the drawn pixels, the stored previews and the
 * time label. The server's answers are replaced, held back or made to fail, which puts the screen
 * into states that would otherwise pass too quickly to see. Tests share the model singleton, so
 * changes made to its diagrams are what the screen sees.
 */
#include "tests/diagrams/DiagramScreenTest.h"

#include "diagrams/ItemSimPicView.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "tools/sample-server/DiagramPictures.h"
#include "tools/sample-server/LongAnswer.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"

#include <algorithm>
#include <set>

using namespace platform;
using testsupport::DiagramScreenTest;

namespace {

// Adds nothing to the base fixture, so each test loads the data itself; some must first change the
// server's answers or load with other options.
class DiagramQuickView : public DiagramScreenTest {};

TEST_F(DiagramQuickView, PushInWithCompleteDataOpensTheOverviewAtTheFirstDiagram) {
    loadDiagramData();
    auto screen = openOverview();
    ASSERT_NE(screen, nullptr);
    auto* controller = dynamic_cast<ItemSimPicNewMenuController*>(navigation->topViewController());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->titleString(), "简图快览");
    const auto& diagrams = *EtyModal::sharedModal().localSimpicPicMaps();
    EXPECT_EQ(screen->pageV->getCount(), int(diagrams.size()));
    EXPECT_EQ(screen->lbRoadName->text(), diagrams.front()->picName.value_or(""));
    EXPECT_TRUE(waitForWrittenRefreshes(*screen, 1));
}

// Both ways in are checked by the type of the screen on top after the push: the model's shortcut
// leads to the overview, the registry to the shell by its class name.
TEST_F(DiagramQuickView, TheModelShortcutOpensTheOverviewAndTheOlderShellOpensByName) {
    loadDiagramData();
    EtyModal::naviToSimPic();
    host->wait(0.6);
    EXPECT_NE(dynamic_cast<ItemSimPicNewMenuController*>(navigation->topViewController()), nullptr);
    ASSERT_TRUE(ScreenRegistry::shared().open(ItemSimPicView::kClassName));
    host->wait(0.6);
    auto shell = topScreen<ItemSimPicView>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->titleString(), "路况简图");
}

// Opened by name, the overview skips the check that fetches missing source pictures first.
TEST_F(DiagramQuickView, OpenedByNameItShowsOnlyTheDiagramsWhoseSourcePictureHasArrived) {
    loadDiagramData();
    auto& diagrams = *EtyModal::sharedModal().localSimpicPicMaps();
    // The first diagram is taken out below, so a second is needed to become the first page and
    // give the title.
    ASSERT_GE(diagrams.size(), 2u);
    diagrams.front()->sourceImg = nullptr;
    ASSERT_TRUE(ScreenRegistry::shared().open(ItemSimPicNewMenuController::kClassName));
    host->wait(0.6);
    auto* controller = dynamic_cast<ItemSimPicNewMenuController*>(navigation->topViewController());
    ASSERT_NE(controller, nullptr);
    const auto screen = controller->contentV();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pageV->getCount(), int(diagrams.size() - 1));
    EXPECT_EQ(screen->lbRoadName->text(), diagrams[1]->picName.value_or(""));
    EXPECT_TRUE(waitForWrittenRefreshes(*screen, 1));
}

TEST_F(DiagramQuickView, PushInWithAMissingSourcePictureFetchesItUnderTheBusyMessage) {
    loadDiagramData();
    // A reference into the shared list, so the download's result shows in this very entry once it
    // arrives.
    auto& missing = *EtyModal::sharedModal().localSimpicPicMaps()->at(1);
    missing.sourceImg.reset();
    // Holds the one missing picture back at the server, so the busy state lasts as long as the
    // checks need. The answer is the proper PNG for the same id, and the id is copied into the
    // handler.
    const auto held = testsupport::HeldAnswers::hold(
        server(), sampleserver::diagramPicturePath(*missing.picID), [id = *missing.picID](const auto&) {
            return sampleserver::Answer::raw(200, "image/png",
                                             platform::textOf(sampleserver::diagramPicture(id)));
        });

    // False means that the screen was not opened; the call has instead started the download that
    // the next line waits for.
    EXPECT_FALSE(ItemSimPicNewController::proccessPushIn());
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    EXPECT_EQ(toast(), "尚未加载完成简图基础数据");
    EXPECT_TRUE(ProgressHUD::isVisible());
    EXPECT_EQ(ProgressHUD::status(), "正在获取");
    EXPECT_EQ(ProgressHUD::mask(), ProgressHUDMask::Clear);

    // Asked again during the download, the call still refuses, now with the text about an update
    // under way, and the stack keeps only its root.
    EXPECT_FALSE(ItemSimPicNewController::proccessPushIn());  // while the download runs
    ASSERT_TRUE(waitForMain([] { return toast() == "正在更新简图数据,请稍后"; }));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    held->release();
    ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
    EXPECT_TRUE(missing.sourceImg);
    // With every source picture at hand, the same call now returns true.
    EXPECT_TRUE(ItemSimPicNewController::proccessPushIn());
    host->wait(0.6);
}

TEST_F(DiagramQuickView, PushInTellsWhatIsMissingAndStartsNoDownloadWithoutLinks) {
    loadDiagramData();
    // Only the link list is emptied and the pictures stay, so the refusal must come from the links
    // alone.
    EtyModal::sharedModal().setLocalSimpicDatas(std::make_shared<EtyLocalRenderLinkList>());
    // Loading the data has already made requests, pictures among them, so only those logged after
    // this point count.
    const size_t requestsBefore = server().requests().size();
    EXPECT_FALSE(ItemSimPicNewController::proccessPushIn());
    ASSERT_TRUE(waitForMain([] { return toast() == "尚未加载完成简图基础数据"; }));
    EXPECT_FALSE(ProgressHUD::isVisible());
    // The log is read only once traffic has ended; a download that started late would otherwise be
    // missed.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    for (size_t i = requestsBefore; i < server().requests().size(); ++i)
        EXPECT_FALSE(server().requests()[i].path.starts_with("/pictures/diagram"))
            << server().requests()[i].path;
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(DiagramQuickView, AFailedSourceDownloadTakesTheBusyMessageDownAndTellsSo) {
    loadDiagramData();
    const auto missing = EtyModal::sharedModal().localSimpicPicMaps()->at(0);  // the list is replaced
    missing->sourceImg.reset();
    // The fault stays in place for the whole test, so a second try after the new list fails as
    // well and the failure has to be told.
    server().setFault(sampleserver::diagramPicturePath(*missing->picID), sampleserver::Fault::ServerError);
    // The baseline for the count at the end, which allows exactly one new list; more would mean
    // that a lasting failure keeps asking.
    const size_t listsAsked = requestsTo("simpleimage/fetchSimpleImageNew").size();
    EXPECT_FALSE(ItemSimPicNewController::proccessPushIn());
    ASSERT_TRUE(waitForMain([] { return toast() == "更新失败"; }));
    EXPECT_FALSE(ProgressHUD::isVisible());
    EXPECT_FALSE(missing->sourceImg);
    // The list came anew once, in case the picture had moved; it had not.
    EXPECT_EQ(requestsTo("simpleimage/fetchSimpleImageNew").size(), listsAsked + 1);
}

// Every run of the app may find the sample server on another port, while the app home keeps the
// diagram list with the addresses of the server that served it.
TEST_F(DiagramQuickView, AListStoredFromAServerThatMovedIsFetchedAnewOnceAndThenOpens) {
    // Loaded without the source pictures, as the assertion below confirms, so that opening has
    // something to download.
    loadDiagramData(false);
    // The list as a server on another port served it: nothing answers at its addresses any more.
    for (const auto& diagram : *EtyModal::sharedModal().localSimpicPicMaps())
        diagram->url = "http://127.0.0.1:1" + sampleserver::diagramPicturePath(*diagram->picID);
    ASSERT_FALSE(EtyModal::checkIsAllSimPicHasSouceImg());
    const auto listsAsked = [] { return requestsTo("simpleimage/fetchSimpleImageNew").size(); };
    const size_t before = listsAsked();

    EXPECT_FALSE(ItemSimPicNewController::proccessPushIn());
    ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
    // The first failure must stay unseen by the user: the new list cures it, so the failure text
    // may not appear.
    EXPECT_NE(toast(), "更新失败");
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());
    EXPECT_EQ(listsAsked(), before + 1);
    EXPECT_TRUE(ItemSimPicNewController::proccessPushIn());
    host->wait(0.6);
    EXPECT_NE(dynamic_cast<ItemSimPicNewMenuController*>(navigation->topViewController()), nullptr);
}

// A diagram without a preview opens grey, turns coloured when its render arrives, and the list on
// disk then holds that colouring, so the next opening starts coloured.
TEST_F(DiagramQuickView, OpensGreyTurnsColouredAndStartsColouredNextTime) {
    loadDiagramData();
    const auto first = EtyModal::sharedModal().localSimpicPicMaps()->front();
    const auto slow = linkOnRoad(*first);
    ASSERT_TRUE(slow);
    // Only the chosen link is given state "2" and the others "3", so a slow colour at its pixel
    // shows that states are matched to links by id.
    answerStates("3", {{*slow->linkID, "2"}});

    // Returns before the states are drawn, which leaves the opening picture to be read; it must be
    // the very source image.
    auto screen = openOverviewAsBuilt();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownPicture(*screen, 0), first->sourceImg);
    ASSERT_TRUE(waitForWrittenRefreshes(*screen, 1));
    const auto coloured = shownPicture(*screen, 0);
    // Colouring makes a new image and leaves the source as it was. The same new image is also kept
    // as the diagram's preview, which the next opening starts from.
    ASSERT_NE(coloured, first->sourceImg);
    EXPECT_EQ(coloured, first->preImg);
    EXPECT_EQ(pixelAtLink(*coloured, *slow), kSlow);
    EXPECT_EQ(screen->writtenRefreshes(), 1);

    // Read back from the file by a new run of the app.
    GlobalNaviAction::PopViewControllerWithAnimate(false);
    // Popping the controller does not end the screen while this pointer holds it, so it is dropped
    // before the model is reset.
    screen.reset();
    EtyModal::resetSharedModalForNewRun();
    const auto stored = EtyModal::sharedModal().localSimpicPicMaps()->front();
    ASSERT_TRUE(stored->preImg);
    EXPECT_EQ(pixelAtLink(*stored->preImg, *slow), kSlow);
    // Equal in every pixel, so the preview has to be stored without loss.
    EXPECT_EQ(stored->preImg->pixels(), coloured->pixels());

    // The chosen link is no longer slow, so the reopened screen has to go from the stored slow
    // colour to the smooth one: the preview is a start and not the last word.
    answerStates("1");
    auto again = openOverviewAsBuilt();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(shownPicture(*again, 0), stored->preImg);
    ASSERT_TRUE(waitForWrittenRefreshes(*again, 1));
    EXPECT_EQ(pixelAtLink(*shownPicture(*again, 0), *slow), kSmooth);
}

// A list of twenty thousand diagrams (the city's five over and over, each copy a diagram of its own with a
// small grey picture): picture views, renderers, overlays and grid buttons only for the diagrams beside
// the one shown; one request for the states, which colour only the diagrams shown and their neighbours.
TEST_F(DiagramQuickView, TwentyThousandDiagramsCostWhatTheScreenShows) {
    constexpr size_t kDiagrams = 20000;
    constexpr const char* kList = "simpleimage/fetchSimpleImageNew";
    // Wraps the handler already in place: it is captured before the new one is set, gives the
    // usual list, and that list is then stretched to the wanted length.
    server().handle(kList, [served = server().handlerOf(kList)](const sampleserver::Request& asked) {
        return sampleserver::lengthened(served(asked), kDiagrams, "id");
    });
    // Has to come after the handler is replaced, or the list would hold only the city's own
    // diagrams.
    loadDiagramData(false);
    const auto& diagrams = *EtyModal::sharedModal().localSimpicPicMaps();
    ASSERT_EQ(diagrams.size(), kDiagrams);
    auto drawn = Image::blank(8, 6);
    drawn->editPixels([](std::vector<std::uint32_t>& pixels) { std::ranges::fill(pixels, 0xFFC2C2C2); });
    const auto grey = Image::decode(*drawn->pngData());  // as a download decodes it
    // One decoded image is shared by all 19,995 copies, which spares the test as many downloads.
    for (size_t i = 5; i < kDiagrams; ++i) diagrams[i]->sourceImg = grey;
    bool ended = false;  // the city's own five come from the server
    // Both callbacks set the same flag, so the wait ends on failure too; whether the pictures
    // really came is decided by the check after it.
    ASSERT_TRUE(EtyModal::proccessLocalSimPicsWithCompleted([&] { ended = true; }, [&] { ended = true; }));
    ASSERT_TRUE(waitForMain([&] { return ended; }));
    ASSERT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());

    auto screen = openOverview();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForWrittenRefreshes(*screen, 1));
    ASSERT_EQ(screen->pageV->getCount(), int(kDiagrams));
    // Compares the exact ids that have picture views and renderers, so views left behind fail as
    // well as missing ones. Eight buttons are four rows of two.
    const auto expectViewsBeside = [&](std::set<std::string> ids) {
        std::set<std::string> crops, renders;
        for (const auto& [id, crop] : screen->cropViewDic) crops.insert(id);
        for (const auto& [id, render] : screen->renderHelperDic) renders.insert(id);
        EXPECT_EQ(crops, ids);
        EXPECT_EQ(renders, ids);
        EXPECT_LE(screen->bottomBtnDic.size(), 8u);  // the rows in view and one more
        EXPECT_LE(screen->pageV->pageViewsMade(), 4);
    };
    // The first page has a neighbour on one side only, hence two ids here and three after the
    // jump.
    expectViewsBeside({"11", "12"});

    const size_t far = 15002;
    const auto& farDiagram = *diagrams[far];
    screen->pageV->scrollToIndex(int(far), false);
    // The jump is not animated, so title, views and picture are checked at once; the picture is
    // still the plain grey one because its colouring runs later.
    EXPECT_EQ(screen->lbRoadName->text(), farDiagram.picName.value_or(""));
    expectViewsBeside({*diagrams[far - 1]->picID, *farDiagram.picID, *diagrams[far + 1]->picID});
    EXPECT_EQ(shownPicture(*screen, far), grey);
    ASSERT_TRUE(waitForMain([&] { return farDiagram.preImg != nullptr; }));  // coloured by the states at hand
    EXPECT_EQ(shownPicture(*screen, far), farDiagram.preImg);
    EXPECT_EQ(requestsTo("simpleimage/getSimpleImageRoadColor").size(), 1u);
    // Three waits in the order of the work: answers from the server, rendering in the background,
    // then what that hands to the main loop. Counted sooner, a preview still being drawn would be
    // missed.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    platform::BackgroundQueue::shared().waitUntilIdle();
    host->settle();
    // Two previews from the opening, indices 0 and 1, and three from the jump, 15001 to 15003,
    // make five.
    EXPECT_EQ(std::ranges::count_if(diagrams, [](const auto& diagram) { return diagram->preImg != nullptr; }),
              5);
    EXPECT_TRUE(host->shot(shotPath("diagram-overview-long")));

    // The grid's last row, scrolled to, pages to its diagram.
    auto& grid = *screen->scBottom;
    // Buttons exist only near the rows in view, so the last one can be found in the map only after
    // the grid is scrolled to its end.
    grid.setContentOffset({0, grid.contentSize().height - grid.bounds().height()});
    const auto last = screen->bottomBtnDic.find(*diagrams.back()->picID);
    ASSERT_NE(last, screen->bottomBtnDic.end());
    EXPECT_LE(screen->bottomBtnDic.size(), 8u);
    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*last->second)));
    EXPECT_EQ(screen->pageV->getCurrentIndex(), int(kDiagrams) - 1);
    EXPECT_EQ(screen->currentChoosenBottomBtn, last->second);
}

// Of the values tried, 1 and 2 pass through unchanged and the others, below and above them, become
// 0.
TEST_F(DiagramQuickView, StatesOtherThanSlowAndCongestedAreDrawnSmooth) {
    for (const auto& [in, out] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 0}})
        EXPECT_EQ(SimPicDiagramView::convertStatis(in), out) << in;
}

// Pairs a server fault with the text the user must see for it.
struct FailedRefresh {
    sampleserver::Fault fault;
    const char* toast;
};

TEST_F(DiagramQuickView, AFailedOrOffLineRefreshTellsSoAndKeepsThePictures) {
    loadDiagramData();
    auto screen = openOverview();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForWrittenRefreshes(*screen, 1));
    const auto shown = shownPicture(*screen, 0);
    // A refused request and an answer that is not JSON share one text, while a server error has
    // its own. The passes share one screen, so each also shows that it recovered from the failure
    // before.
    for (const auto& [fault, text] : {FailedRefresh{sampleserver::Fault::Refused, "网络繁忙，获取失败"},
                                      FailedRefresh{sampleserver::Fault::ServerError, "网络连接失败"},
                                      FailedRefresh{sampleserver::Fault::NotJson, "网络繁忙，获取失败"}}) {
        // Keeps the request out until released, so the busy state can be seen: the indicator turns
        // and the overlay takes touches. Both must be undone after the failure.
        const auto held = testsupport::HeldAnswers::hold(
            server(), "simpleimage/getSimpleImageRoadColor",
            [states = statesJson("3", {})](const auto&) { return sampleserver::Answer::ok(states); });
        server().setFault("simpleimage/getSimpleImageRoadColor", fault);
        ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*screen->btnRefresh)));
        ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
        EXPECT_TRUE(screen->actView->isAnimating()) << text;
        EXPECT_TRUE(screen->overLayView->isUserInteractionEnabled()) << text;
        held->release();
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        ASSERT_TRUE(waitForMain([&] { return toast() == text; })) << text;
        EXPECT_EQ(shownPicture(*screen, 0), shown) << text;
        EXPECT_FALSE(screen->actView->isAnimating()) << text;
        EXPECT_FALSE(screen->overLayView->isUserInteractionEnabled()) << text;
        // Counts only refreshes whose states were drawn, so it stays at the opening's 1 through
        // all three failures.
        EXPECT_EQ(screen->writtenRefreshes(), 1) << text;
    }
}

// Two refreshes out at once: the older answer arriving last must not paint over the newer colours.
TEST_F(DiagramQuickView, AnOlderRefreshAnsweringLastIsDropped) {
    loadDiagramData();
    const auto first = EtyModal::sharedModal().localSimpicPicMaps()->front();
    const auto link = linkOnRoad(*first);
    ASSERT_TRUE(link);
    // The opening's request is held and answers congested; the refresh's answers smooth at once.
    auto asked = std::make_shared<std::atomic<int>>(0), answered = std::make_shared<std::atomic<int>>(0);
    const auto congested = statesJson("3", {}), smooth = statesJson("1", {});
    // Only the first request asked is held; the second passes straight through, which turns the
    // order of the answers round.
    const auto held = testsupport::HeldAnswers::hold(
        server(), "simpleimage/getSimpleImageRoadColor",
        [congested, smooth, answered](const sampleserver::Request&) {
            // Counts answers, not requests. The refresh is answered first, so the counter becomes
            // 1 and it gets smooth; the opening's request, released later, makes it 2 and gets
            // congested.
            return sampleserver::Answer::ok(++*answered == 1 ? smooth : congested);
        },
        [asked](const sampleserver::Request&) { return ++*asked == 1; });
    auto screen = openOverview();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*screen->btnRefresh)));
    ASSERT_TRUE(waitForWrittenRefreshes(*screen, 1));
    EXPECT_EQ(pixelAtLink(*shownPicture(*screen, 0), *link), kSmooth);
    EXPECT_TRUE(screen->actView->isAnimating());  // the first request is still out

    held->release();
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    // A wrong repaint would be made in the background and shown a moment later, so both are given
    // time before the colour is read again.
    platform::BackgroundQueue::shared().waitUntilIdle();
    host->wait(0.1);
    EXPECT_EQ(pixelAtLink(*shownPicture(*screen, 0), *link), kSmooth);
    // The stored preview must not take the old colours either, or the next opening would start
    // with them.
    EXPECT_EQ(pixelAtLink(*first->preImg, *link), kSmooth);
    EXPECT_EQ(screen->writtenRefreshes(), 1);
    EXPECT_FALSE(screen->actView->isAnimating());
}

TEST_F(DiagramQuickView, TheTimeLabelShowsWhenTheStatesOnScreenArrived) {
    loadDiagramData();
    auto screen = openOverview();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForWrittenRefreshes(*screen, 1));
    const std::string opened = screen->lbTime->text();
    EXPECT_EQ(opened, formatDate(RunLoop::main().currentDate(), "yyyy-MM-dd HH:mm", TimeZone::device()));

    // The label shows whole minutes, so the clock has to move by more than one for a new time to
    // differ from the old; this is three.
    host->wait(180);
    server().setFault("simpleimage/getSimpleImageRoadColor", sampleserver::Fault::Refused);
    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*screen->btnRefresh)));
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(screen->lbTime->text(), opened);  // no new states, no new time

    // Lifts the fault, which otherwise would make the next refresh fail as well.
    server().setFault("simpleimage/getSimpleImageRoadColor", sampleserver::Fault::None);
    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*screen->btnRefresh)));
    // The failed refresh was not counted, so this one is the second after the opening's.
    ASSERT_TRUE(waitForWrittenRefreshes(*screen, 2));
    EXPECT_NE(screen->lbTime->text(), opened);
    EXPECT_EQ(screen->lbTime->text(),
              formatDate(RunLoop::main().currentDate(), "yyyy-MM-dd HH:mm", TimeZone::device()));
}

}  // namespace
