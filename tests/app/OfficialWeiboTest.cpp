/*
 * Drives the Weibo timeline, login and single-post screens by taps and the run loop's clock,
 * against a test server whose answers can be replaced or held back. The fixture's helpers reach
 * the timeline and its table through the controller on top of the navigation stack, so the Weibo
 * screen must be open and in front when they are called. Tests that need a loaded list begin with
 * openTimelineLoggingIn. They follow its progress by two fields: flag becomes 1 after the first
 * load, and sign is 1 while a next page is out. Two further tests check picture sizes and time
 * texts without any screen.
 */
#include "platform/core/Bytes.h"
#include "platform/core/Keychain.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/app/WeiboFixture.h"
#include "tests/support/Require.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "ui/GlobalNaviAction.h"
#include "ui/LoadMoreCell.h"
#include "weibo/AuthorizeView.h"
#include "weibo/DemoCell.h"
#include "weibo/DetailStatusView.h"
#include "weibo/DetailStatusViewController.h"
#include "weibo/OfficialWeiboView.h"
#include "weibo/WeiboController.h"
#include "weibo/WeiboStatusCell.h"
#include "weibo/WeiboStatusFields.h"
#include "weibo/WeiboTimeText.h"
#include "weibo/retweeted_status_View.h"

#include <algorithm>
#include <functional>

using namespace platform;
using testsupport::HeldAnswers;

namespace {

constexpr const char* kTimelinePath = "/2/statuses/user_timeline.json";

class OfficialWeiboTest : public testsupport::WeiboScreenTest {
protected:
    // The screen is looked up at each call, as opening and popping change what is on top. With
    // another screen there the cast gives null, which is what require is for.
    WeiboController& controller() {
        return testsupport::require(dynamic_cast<WeiboController*>(top()), "the Weibo screen on top");
    }
    OfficialWeiboView& timeline() { return controller().officialWeiboView(); }
    TableView& table() { return *timeline().weiboStatus; }

    // Opens the timeline, logging in through the login page first.
    void openTimelineLoggingIn() {
        // The steps depend on each other: the login page exists only after kLoginDelay, the alert
        // comes once the login is allowed, and the timeline starts to load when "确定" is tapped. On
        // return the first page of posts is in place.
        open("WeiboController");
        RunLoop::main().advance(WeiboController::kLoginDelay);
        allowOnLoginPage(controller().authorizeView().engine().loginWebView());
        ASSERT_TRUE(alertArrives("登录成功！"));
        ASSERT_TRUE(tapText("确定"));
        ASSERT_TRUE(waitForMain([&] { return timeline().flag == 1; }));
    }

    static std::vector<sampleserver::Request> timelineRequests() { return requestsTo(kTimelinePath); }

    TableViewCell& rowOnScreen(int row) {
        // A table has cells only for rows in view, so the row is scrolled in without animation and
        // the window laid out before the cell is asked for. With twenty posts loaded, row 20 is
        // the load-more row.
        table().scrollToRowAtIndexPath({0, row}, TableViewScrollPosition::Bottom, false);
        GlobalObjEty::sharedWin()->layoutIfNeeded();
        return testsupport::require(table().cellForRowAtIndexPath({0, row}), "row " + std::to_string(row));
    }
};

}  // namespace

TEST_F(OfficialWeiboTest, WithoutALoginTheLoginPageOpensHalfASecondLaterAndTheTimelineFollowsTheLogin) {
    ASSERT_TRUE(ScreenRegistry::shared().open("WeiboController"));  // the half second counts from here
    EXPECT_EQ(controller().titleString(), "交警微博");
    EXPECT_EQ(controller().currentView(), &controller().authorizeView());
    EXPECT_EQ(controller().CControllerType(), WeiboController::kNoButtonType);
    RunLoop::main().advance(0.49);
    EXPECT_EQ(controller().authorizeView().engine().loginWebView(), nullptr);
    RunLoop::main().advance(0.01);
    EXPECT_NE(controller().authorizeView().engine().loginWebView(), nullptr);

    allowOnLoginPage(controller().authorizeView().engine().loginWebView());
    ASSERT_TRUE(alertArrives("登录成功！"));
    EXPECT_EQ(timeline().flag, 0u);  // the timeline waits for "确定"
    ASSERT_TRUE(tapText("确定"));
    EXPECT_EQ(controller().currentView(), &timeline());
    EXPECT_EQ(controller().CControllerType(), WeiboController::kLogOutType);
    // This has to be checked before the wait below, since the indicator stops when the first page
    // has arrived.
    EXPECT_TRUE(timeline().indicatorView->isAnimating());
    ASSERT_TRUE(waitForMain([&] { return timeline().flag == 1; }));
    EXPECT_FALSE(timeline().indicatorView->isAnimating());

    // Twenty posts make rows 0 to 19, and the load-more row is the last one, at index 20.
    ASSERT_EQ(table().numberOfRowsInSection(0), 21);
    auto* more = dynamic_cast<LoadMoreCell*>(&rowOnScreen(20));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->loadMoreLabel()->text(), "显示更多");
    const auto requests = timelineRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("count"), "20");
    EXPECT_EQ(requests[0].field("uid"), OfficialWeiboConfig::kOfficialUserID);
}

TEST_F(OfficialWeiboTest, ADamagedStoredLoginAsksForANewLoginWhichReplacesIt) {
    const char* damaged[] = {
        "{\"access_token\":\"T\"",                                    // cut short
        R"({"access_token":"T","expires_at":4102444800})",            // no user
        R"({"access_token":"T","uid":"1","expires_at":"tomorrow"})",  // an expiry that is no time
        R"({"access_token":"","uid":"1","expires_at":4102444800})",   // an empty token
        R"(["T","1"])",                                               // no object at all
        "\xff\xfe binary",
    };
    auto& keychain = platform::Keychain::shared();
    for (const char* stored : damaged) {
        // The entry of the round before is taken out first, so that each damaged text is added to
        // an empty place.
        keychain.remove("WeiboApiClient", OfficialWeiboConfig::kAppKey);
        ASSERT_TRUE(keychain.add("WeiboApiClient", OfficialWeiboConfig::kAppKey, platform::bytesOf(stored)));
        open("WeiboController");
        RunLoop::main().advance(WeiboController::kLoginDelay);
        EXPECT_EQ(controller().currentView(), &controller().authorizeView()) << stored;
        EXPECT_NE(controller().authorizeView().engine().loginWebView(), nullptr) << stored;
        // The screen is left and given time to go, so that the next round opens a new one which
        // reads the next stored text.
        navigation->popToRootViewController(false);
        host->wait(1);
    }
    // A request still under way would be missed by the count, so the network has to fall quiet
    // first.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(timelineRequests().empty());

    // The last damaged entry is still stored at this point, so this login has to replace it and
    // not merely fill an empty place.
    openTimelineLoggingIn();
    EXPECT_EQ(timelineRequests().size(), 1u);
    // A client built just now has not gone through the login itself. That it counts as logged in
    // shows that the new login was stored.
    EXPECT_TRUE(
        platform::WeiboApiClient(OfficialWeiboConfig::kAppKey, OfficialWeiboConfig::kAppSecret).isLoggedIn());
}

TEST_F(OfficialWeiboTest, ShowMoreAsksForElevenFromTheLastPostAndADoubleTapAddsTheTenOnce) {
    openTimelineLoggingIn();
    // The id is taken before the next page loads; index 19 is the last post of the first page.
    const std::string twentieth = WeiboStatusFields::idText(timeline().data[19]);
    // The server's usual answer is held back, which keeps the first request open until the second
    // tap has been made.
    const auto nextPage = HeldAnswers::holdAsServed(server(), kTimelinePath);
    TableViewCell& more = rowOnScreen(20);
    ASSERT_TRUE(tapView(more));
    EXPECT_EQ(timeline().loadMoreCell->loadMoreLabel()->text(), "加载中...");
    ASSERT_TRUE(waitForMain([&] { return nextPage->waiting() == 1; }));
    RunLoop::main().advance(0.35);
    ASSERT_TRUE(tapView(more));  // the second tap of a double tap, while the page is out
    nextPage->release();

    ASSERT_TRUE(waitForMain([&] { return timeline().sign == 0; }));
    RunLoop::main().runUntilIdle();
    // The server's page starts with the max_id post itself, which is already in the list. Eleven
    // are asked for and ten are added: 20 + 11 - 1 = 30 posts, and 31 rows with the load-more row.
    // Had the second tap counted, there would be a third request.
    EXPECT_EQ(timeline().data.size(), 30u);
    EXPECT_EQ(table().numberOfRowsInSection(0), 31);
    const auto requests = timelineRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].field("count"), "11");
    EXPECT_EQ(requests[1].field("max_id"), twentieth);
    EXPECT_NE(WeiboStatusFields::idText(timeline().data[20]), twentieth);  // the max_id post is not repeated
    EXPECT_EQ(timeline().loadMoreCell->loadMoreLabel()->text(), "显示更多");
}

TEST_F(OfficialWeiboTest, ARefreshDropsTheNextPageStillOut) {
    openTimelineLoggingIn();
    // Only a request for a next page carries max_id, so this tells it apart from a first load or a
    // refresh.
    const auto nextPage = [](const sampleserver::Request& request) {
        return request.field("max_id").has_value();
    };
    // The last argument chooses which requests are held. The next page waits while the refresh is
    // answered at once, so the answers arrive in the opposite order to the requests.
    const auto held = HeldAnswers::hold(
        server(), kTimelinePath,
        [nextPage](const sampleserver::Request& request) {
            return nextPage(request) ? sampleserver::Answer::withEnvelope(statusList(11, 9000, "旧页"))
                                     : sampleserver::Answer::withEnvelope(statusList(20, 8000, "新"));
        },
        nextPage);
    ASSERT_TRUE(tapView(rowOnScreen(20)));
    ASSERT_EQ(timeline().sign, 1u);

    timeline().reloadTableViewDataSource();  // what pulling the list down runs
    // The refresh clears sign at once, without waiting for an answer, so the load-more row can be
    // used again although the old page is still out.
    EXPECT_EQ(timeline().sign, 0u);
    ASSERT_TRUE(waitForMain([&] { return !timeline().reloading; }));
    EXPECT_EQ(WeiboStatusFields::text(timeline().data[0]), "新0");
    // The old page's answer is let go only now, after the refresh has filled the list. Its "旧页"
    // posts must not be added; the size and the text at index 20 below would show them.
    held->release();

    // The next page asked for after the refresh is the one that lands, once.
    server().handle(kTimelinePath, [](const sampleserver::Request&) {
        return sampleserver::Answer::withEnvelope(statusList(11, 7981, "续"));
    });
    ASSERT_TRUE(tapView(rowOnScreen(20)));
    ASSERT_TRUE(waitForMain([&] { return timeline().sign == 0; }));
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(timeline().data.size(), 30u);
    // The first post of the page repeats the one asked from and is dropped, so "续1" and not "续0"
    // follows the twenty refreshed posts.
    EXPECT_EQ(WeiboStatusFields::text(timeline().data[20]), "续1");
}

TEST_F(OfficialWeiboTest, RowHeightsFollowTheMeasuredTextsAndEveryRowHoldsItsContent) {
    openTimelineLoggingIn();
    // One kind of row: `is` finds a post of that kind, and `height` gives the expected row height
    // from t, the height of the post's text, and r, that of the forwarded text. With t = 40 and r
    // = 30 the four kinds come to 90, 170, 215 and 135.
    struct Kind {
        const char* what;
        std::function<bool(const Json&)> is;
        std::function<double(double t, double r)> height;
    };
    const auto forwarded = [](const Json& s) { return WeiboStatusFields::retweeted(s); };
    // The conditions exclude each other. A post's own picture is looked at first, so a post that
    // has one counts as "with picture" whether or not it forwards another.
    const Kind kinds[] = {
        {"plain", [&](const Json& s) { return !WeiboStatusFields::thumbnail(s) && !forwarded(s); },
         [](double t, double) { return t + 50; }},
        {"with picture", [](const Json& s) { return WeiboStatusFields::thumbnail(s).has_value(); },
         [](double t, double) { return t + 130; }},
        {"forwarding a picture",
         [&](const Json& s) {
             // forwarded gives null for a post that forwards nothing, so it has to be tested
             // before it is dereferenced.
             return !WeiboStatusFields::thumbnail(s) && forwarded(s) &&
                    WeiboStatusFields::thumbnail(*forwarded(s));
         },
         [](double t, double r) { return t + r + 145; }},
        {"forwarding text",
         [&](const Json& s) {
             return !WeiboStatusFields::thumbnail(s) && forwarded(s) &&
                    !WeiboStatusFields::thumbnail(*forwarded(s));
         },
         [](double t, double r) { return t + r + 65; }},
    };
    for (const Kind& kind : kinds) {
        const auto found = std::find_if(timeline().data.begin(), timeline().data.end(), kind.is);
        // The first page on the test server must hold at least one post of each kind, otherwise
        // the test stops here and names the kind that is absent.
        ASSERT_NE(found, timeline().data.end()) << kind.what;
        const int row = int(found - timeline().data.begin());
        // The widths, 253 for the post and 233 for the forwarded text, have to match those the row
        // is laid out with. At another width the lines could break elsewhere and the heights would
        // differ.
        const double t = DemoCell::textHeight(WeiboStatusFields::text(*found), 253);
        const Json* retweeted = forwarded(*found);
        const double r =
            retweeted ? DemoCell::textHeight(WeiboStatusFields::forwardedText(*retweeted), 233) : 0;
        const double height = table().rectForRowAtIndexPath({0, row}).height();
        EXPECT_DOUBLE_EQ(height, kind.height(t, r)) << kind.what;

        auto& cell = dynamic_cast<WeiboStatusCell&>(rowOnScreen(row));
        EXPECT_DOUBLE_EQ(cell.contentLabel->frame().height(), t) << kind.what;
        // The photo view exists in every cell, but it has a superview only when the row shows a
        // picture. The forwarded box below is null when there is none.
        if (cell.photo->superview()) {
            EXPECT_LE(cell.photo->frame().maxY(), height) << kind.what;
        }
        if (cell.forwardedBox) {
            EXPECT_LE(cell.forwardedBox->frame().maxY(), height) << kind.what;
            EXPECT_GT(cell.forwardedBox->frame().minY(), cell.contentLabel->frame().maxY()) << kind.what;
        }
    }
}

TEST_F(OfficialWeiboTest, APostOpensInFullAWidePictureAt280WideAndItsDateAlignedWithTheText) {
    openTimelineLoggingIn();
    const auto withPicture = std::find_if(timeline().data.begin(), timeline().data.end(),
                                          [](const Json& s) { return WeiboStatusFields::middlePicture(s); });
    ASSERT_NE(withPicture, timeline().data.end());
    const int row = int(withPicture - timeline().data.begin());
    ASSERT_TRUE(tapView(rowOnScreen(row)));
    host->settle();
    auto* detail = dynamic_cast<DetailStatusViewController*>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->titleString(), "微博正文");
    // With the detail page on top, timeline() no longer finds its controller, so the post is read
    // through the iterator taken earlier.
    EXPECT_EQ(detail->idString, WeiboStatusFields::idText(*withPicture));

    DetailStatusView& view = *detail->detailView;
    // The picture view is made only when the picture is there, so it is waited for before anything
    // placed below it is measured.
    ASSERT_TRUE(waitForMain([&] { return view.pictureView != nullptr; }));
    const double h = view.contentTextView->frame().height();
    EXPECT_EQ(view.contentTextView->text(), WeiboStatusFields::text(*withPicture));
    // The width is halved to 280 and the height with it. For a text height h of 60 the picture
    // reaches from 160 to 370, the date starts at 380 and the content ends at 405.
    EXPECT_EQ(view.pictureView->frame(), Rect::make(20, h + 100, 280, 210));  // 560 x 420 on the server
    EXPECT_DOUBLE_EQ(view.timeLabel->frame().minY(), h + 210 + 110);
    // The date's words start at the left edge of the post's text and picture.
    const auto wordsLeft = [](const Label& label) { return label.frame().minX() + label.textRect().minX(); };
    EXPECT_DOUBLE_EQ(wordsLeft(*view.timeLabel), wordsLeft(*view.contentTextView));
    EXPECT_DOUBLE_EQ(wordsLeft(*view.timeLabel), view.pictureView->frame().minX());
    EXPECT_DOUBLE_EQ(view.scrollView->contentSize().height, h + 135 + 210);
    EXPECT_FALSE(view.indicatorView->isAnimating());
}

TEST(DetailPictureSize, NarrowPicturesKeepTheirSizeAndWideOnesShrinkToTheLimit) {
    struct Case {
        Size picture;
        double limit;
        Size shown;
    };
    // A picture wider than the limit is scaled by limit / width: 480 x 360 at 240 gives 0.5, hence
    // 240 x 180. One exactly at the limit stays as it is, and a smaller one is not enlarged.
    const Case cases[] = {{{560, 420}, 280, {280, 210}},
                          {{200, 100}, 280, {200, 100}},
                          {{280, 100}, 280, {280, 100}},
                          {{480, 360}, 240, {240, 180}}};
    for (const Case& c : cases) {
        const Size shown = DetailStatusView::fittedSize(c.picture, c.limit);
        EXPECT_DOUBLE_EQ(shown.width, c.shown.width) << c.picture.width;
        EXPECT_DOUBLE_EQ(shown.height, c.shown.height) << c.picture.width;
    }
}

TEST(WeiboTimeTextTest, ReadsTheOpenApiTimeOnTheDevicesClock) {
    struct Case {
        const char* in;
        const char* shown;
    };
    // The expected texts need a device clock at +0800. The first two inputs are the same instant.
    // In the third, 23:59 at -0100 is 00:59 UTC on the next day, which is 08:59 on the 13th at
    // +0800.
    const Case cases[] = {{"Tue May 31 17:46:55 +0800 2011", "05-31 17:46"},
                          {"Tue May 31 09:46:55 +0000 2011", "05-31 17:46"},
                          {"Sat Dec 12 23:59:00 -0100 2026", "12-13 08:59"},
                          {"", ""},
                          {"yesterday", ""},
                          {"Tue Foo 31 17:46:55 +0800 2011", ""},
                          {"Tue May 31 17:46 +0800 2011", ""}};
    // Text that does not fit the format, such as an unknown month or a time without seconds, gives
    // an empty string and not part of a date.
    for (const Case& c : cases) EXPECT_EQ(WeiboTimeText::shortText(c.in), c.shown) << c.in;
}

TEST_F(OfficialWeiboTest, LoggingOutAsksFirstThenReturnsToTheLoginPage) {
    openTimelineLoggingIn();
    controller().naviLogoutClick();
    ASSERT_EQ(alertMessage(), "登出将会取消对应用授权，是否继续？");
    ASSERT_TRUE(tapText("取消"));
    // Cancelling must leave the login as it was, which also lets the second attempt below start
    // from a logged-in state.
    EXPECT_TRUE(controller().weiBoEngine().isLoggedIn());

    controller().naviLogoutClick();
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(alertArrives("登出成功！"));
    EXPECT_FALSE(controller().weiBoEngine().isLoggedIn());
    ASSERT_TRUE(tapText("确定"));
    EXPECT_EQ(controller().currentView(), &controller().authorizeView());
    EXPECT_EQ(controller().CControllerType(), WeiboController::kNoButtonType);
    // The login page comes back with the same half-second delay as when the screen is first
    // opened.
    RunLoop::main().advance(0.5);
    EXPECT_NE(controller().authorizeView().engine().loginWebView(), nullptr);
}

// Without a login the open API refuses the post (403); an answer that is no post is no better. Either
// way the page says so under its header instead of standing empty.
TEST_F(OfficialWeiboTest, APostThatCannotBeHadSaysSoOnItsPage) {
    // The order matters: the first case needs nobody logged in, and the second logs in and leaves
    // it so.
    const std::function<void()> failures[] = {
        [] {},  // nobody logged in
        [this] {
            logInBeforehand();
            server().handle("/2/statuses/show.json", [](const sampleserver::Request&) {
                // The request succeeds here and the answer is a well-formed object, but with an id
                // alone it is no post.
                return sampleserver::Answer::withEnvelope(Json::object({{"id", 7}}));
            });
        },
    };
    for (const auto& fail : failures) {
        fail();
        open("DetailStatusViewController");
        auto* detail = dynamic_cast<DetailStatusViewController*>(top());
        ASSERT_NE(detail, nullptr);
        DetailStatusView& view = *detail->detailView;
        ASSERT_TRUE(waitForMain([&] { return !view.indicatorView->isAnimating(); }));
        EXPECT_EQ(view.contentTextView->text(), DetailStatusView::kLoadFailedText);
        EXPECT_TRUE(host->findText(DetailStatusView::kLoadFailedText));
        while (const auto alert = AlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0);
        // The page is left and its transition settled, so that the next round looks at a page of
        // its own.
        GlobalNaviAction::PopViewController();
        host->settle();
    }
}

TEST_F(OfficialWeiboTest, AFailedTimelineSaysSoAndKeepsTheRows) {
    openTimelineLoggingIn();
    // The handler is replaced after the first page has loaded, so only the request for the next
    // page fails and there are rows to keep.
    server().handle(kTimelinePath, [](const sampleserver::Request& request) {
        sampleserver::Answer answer = sampleserver::Answer::withEnvelope(
            Json::object({{"error", "system error"}, {"error_code", 10001}, {"request", request.path}}));
        answer.status = 500;
        return answer;
    });
    ASSERT_TRUE(tapView(rowOnScreen(20)));
    ASSERT_TRUE(alertArrives("请求失败！"));
    EXPECT_EQ(timeline().sign, 0u);
    EXPECT_EQ(timeline().data.size(), 20u);
    EXPECT_FALSE(timeline().indicatorView->isAnimating());
}
