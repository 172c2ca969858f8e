/*
 * Drives one home page through a headless host and reads the outcome from the page's own views,
 * the analytics counts and the server's request log. Time is the main run loop's clock, moved on
 * by hand, so advert turns and toasts take no real waiting. The page asks for its adverts and
 * weather by itself, and these answers arrive later through the loop. A test that puts in its own
 * adverts therefore first waits for the server's, and a test that counts requests or looks for
 * failures waits until the traffic is quiet.
 */
#include "app/HomeBtnItemView.h"
#include "app/MainAppHomePageView.h"
#include "model/EtyAd.h"
#include "model/EtyWeather.h"
#include "model/GlobalObjEty.h"
#include "platform/core/RunLoop.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/support/Contrast.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/LongAnswer.h"
#include "ui/HomeScrollPageControl.h"
#include "ui/ImageUrlView.h"
#include "ui/OrvelPageScrollView.h"
#include "ui/PageScrollView3.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelHudView.h"

#include <set>

using platform::AnalyticsClient;
using platform::HeadlessHost;
using platform::Json;
using platform::RunLoop;
using platform::Window;

namespace {

// The home page built from its layout on a window, against the sample city.
class HomePageTest : public testsupport::SampleCityTest {
protected:
    // The page goes on the window before the host is made for it. The analytics client is shared
    // by the whole process, so it is reset last, and the counts start at nought after the page is
    // built.
    void SetUp() override {
        SampleCityTest::SetUp();
        home = MainAppHomePageView::initView();
        ASSERT_NE(home, nullptr);
        window->addSubview(home);
        host.emplace(window);
        AnalyticsClient::shared().reset();
        AnalyticsClient::shared().startWithAppkey("test");
    }
    // Answers still on their way are let in while the page is there to take them; only then are
    // the page and its host dropped, and the base fixture goes last, the reverse of SetUp.
    void TearDown() override {
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        home.reset();
        host.reset();
        SampleCityTest::TearDown();
    }

    // Sets the title alone, as the Json value a server's answer would hold; every other field
    // keeps its default.
    static std::shared_ptr<EtyAd> advert(const std::string& title) {
        auto ad = std::make_shared<EtyAd>();
        ad->newstitle = Json(title);
        return ad;
    }

    // A fresh home page whose adverts answer is the sample city's made `count` long.
    void reopenWithAdverts(size_t count) {
        // The first page must have had its own answer before the handler changes, or its late
        // requests would take the long answer and mix with the new page's in the log.
        ASSERT_TRUE(waitForMain([&] { return !home->attachAdList.empty(); }));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        home->removeFromSuperview();
        // The capture takes the handler now in place before handle() puts this one over it, so the
        // new handler calls the old one and not itself.
        server().handle("message/fetchNews", [served = server().handlerOf("message/fetchNews"),
                                              count](const sampleserver::Request& request) {
            return sampleserver::lengthened(served(request), count, "newsid");
        });
        // From here the log holds the new page's requests only, which is what lets a test count
        // picture fetches exactly.
        server().clearRequests();
        home = MainAppHomePageView::initView();
        ASSERT_NE(home, nullptr);
        window->addSubview(home);
        // Waiting for the exact count, not just for a list that isn't empty, shows that the
        // lengthened answer is the one that came.
        ASSERT_TRUE(waitForMain([&] { return home->attachAdList.size() == count; }));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
    }
    // A finger across the advert box, from right to left (the next advert) or back, and the glide's end.
    void swipeAdverts(bool toNext) {
        // The box is measured anew for each swipe. The finger goes down and comes up 20 points
        // inside the box's sides, at half its height, so the whole drag stays on the adverts.
        const auto box = testsupport::frameOnScreen(*home->adBackV);
        const platform::Point right{box.maxX() - 20, box.midY()}, left{box.minX() + 20, box.midY()};
        host->drag(toNext ? right : left, toNext ? left : right, 0.1);
        host->wait(2);
        ASSERT_TRUE(testsupport::waitUntilQuiet());
    }
    // Counts the view itself and everything below it, hidden views too, so a picture view kept out
    // of sight still shows up in the number.
    static int picturesIn(const platform::View& view) {
        int count = dynamic_cast<const ImageUrlView*>(&view) ? 1 : 0;
        for (const auto& subview : view.subviews()) count += picturesIn(*subview);
        return count;
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<MainAppHomePageView> home;
    // Empty until SetUp has a window to give it. Declared last, it is also destroyed first, before
    // the page and the window.
    std::optional<HeadlessHost> host;
};

}  // namespace

TEST_F(HomePageTest, ElevenButtonsSitInTheirSlotsAndEachCountsItsEvent) {
    // Slots count from 1 as the layout does, so slot 6 is itemContainers[5]. Each event code
    // stands in one case only, which is why its count must be exactly 1 after the tap.
    struct Case {
        int slot;
        const char* title;
        const char* event;  // null: none
        const char* screen;
    };
    const Case cases[] = {{6, "拖车查询", nullptr, "ItemIllParkTrailSearchView"},
                          {2, "路况监控", "10004", "ItemCCTVNew"},
                          {3, "路况简图", "10001", "ItemGetServiceSimPicView"},
                          {1, "路况导航", "10003", "ItemNewMapView"},
                          {10, "我要报料", "10006", "ItemReportView"},
                          {11, "设置", nullptr, "ItemSettingNewView"}};
    // The registry decides what a tap should do, so the expectations follow the build: a screen
    // registered later needs no change here.
    const auto registered = ScreenRegistry::shared().classNames();
    ASSERT_EQ(home->items.size(), 11u);
    for (const Case& c : cases) {
        const auto& slot = home->itemContainers[size_t(c.slot - 1)];
        ASSERT_EQ(slot->subviews().size(), 1u) << c.title;
        auto* item = dynamic_cast<HomeBtnItemView*>(slot->subviews()[0].get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->lb->text(), c.title);
        EXPECT_NE(item->btn->image(platform::ControlStateNormal), nullptr) << c.title;
        // Slots 10 and 11 need page index 1, the others index 0. The scroll isn't animated and a
        // layout pass follows, so the button's centre on the screen is already its final place
        // when the tap is aimed.
        home->myhomepagev->scrollToIndex(c.slot > 9 ? 1 : 0, false);
        window->layoutIfNeeded();
        host->tap(testsupport::centreOnScreen(*item->btn));
        // Work that the tap has queued runs now, before the counts and the toast are read.
        RunLoop::main().runUntilIdle();
        if (c.event) {
            EXPECT_EQ(AnalyticsClient::shared().countOf(c.event), 1) << c.title;
        }
        // A screen that is in the build opens (the shell's tests follow it there); one that is not says so.
        const bool built = std::find(registered.begin(), registered.end(), c.screen) != registered.end();
        EXPECT_EQ(host->findText("即将开放").has_value(), !built) << c.title;
        RunLoop::main().advance(2);  // the toast goes
    }
    // Slots 10 and 11 are on the second page.
    EXPECT_EQ(home->itemContainers[9]->superview(), home->itemContainerSub2.get());
}

// The colour of the background picture under a point of the home page.
platform::Color backgroundUnder(const MainAppHomePageView& page, platform::Point point) {
    // With no picture to read, the answer is a default Color.
    const auto picture = page.bgImage->image();
    if (!picture) return {};
    // Points become pixels through the picture's scale: at scale 2, a point 10.5 across lands on
    // pixel column 21. This takes the picture to be drawn at its own size from the view's top left
    // corner. The clamp keeps a point beyond the picture on its outermost row or column, so
    // pixel() is never asked for one outside.
    const platform::Point at = page.convertPointToView(point, page.bgImage.get());
    const int x = std::clamp(int(at.x * picture->scale()), 0, picture->width() - 1);
    const int y = std::clamp(int(at.y * picture->scale()), 0, picture->height() - 1);
    // Red, green and blue sit in the low 24 bits, red highest: 0x336699 gives 51, 102, 153. The
    // shift binds tighter than the mask, so no brackets are needed.
    const std::uint32_t p = picture->pixel(x, y);
    return platform::Color::fromRGBA255(p >> 16 & 0xff, p >> 8 & 0xff, p & 0xff);
}

TEST_F(HomePageTest, TheGridsPageDotsStandOutFromThePictureBehindThemOnBothScreens) {
    for (const double height : {568.0, 480.0}) {
        // The bounds are set before the page is built, since each height needs a page of its own.
        // These pages stay off the window; only their layout and colours are read.
        platform::Screen::setMainBounds({320, height});
        const auto page = MainAppHomePageView::initView();
        ASSERT_NE(page, nullptr);
        const HomeScrollPageControl& dots = page->myhomepagev->getPageControl();
        ASSERT_EQ(dots.numberOfPages(), 2);
        for (const platform::Rect& dot : dots.dotRects()) {
            const auto ground = backgroundUnder(*page, dots.convertPointToView(dot.center(), page.get()));
            // The current dot's blue is given; the other dots' grey and the picture are ours.
            EXPECT_GE(testsupport::contrastRatio(dots.dotColorOtherPage, ground), 4.5) << height;
            EXPECT_GE(testsupport::contrastRatio(dots.dotColorCurrentPage, ground), 3) << height;
        }
    }
    platform::Screen::resetMainBounds();
}

TEST_F(HomePageTest, AdvertsTurnEveryEightSecondsAndWrapWithTheirTitleAndDots) {
    // The server's adverts must be in first; arriving later, they would replace the three set
    // here.
    ASSERT_TRUE(waitForMain([&] { return !home->attachAdList.empty(); }));
    home->configAdWithArray({advert("一"), advert("二"), advert("三")});
    EXPECT_FALSE(home->adBackV->isHidden());
    EXPECT_EQ(home->adTitleLb->text(), "一");
    auto& loop = RunLoop::main();
    // 7.9 seconds and then 0.1 bracket the turn: nothing moves just before the eighth second, and
    // the advert has changed once it is reached.
    loop.advance(7.9);
    EXPECT_EQ(home->adTitleLb->text(), "一");
    loop.advance(0.1);
    EXPECT_EQ(home->adTitleLb->text(), "二");
    EXPECT_EQ(home->pageControl->currentPage(), 1);
    // The dots sit at the right of the advert bar, 6 points apart.
    const auto dots = home->pageControl->dotRects();
    ASSERT_EQ(dots.size(), 3u);
    // The last dot ends exactly at the control's right edge, so the row is aligned right and not
    // centred.
    EXPECT_EQ(dots.back().maxX(), home->pageControl->bounds().maxX());
    EXPECT_EQ(dots[1].minX() - dots[0].maxX(), 6);
    // Index 1 goes to 2 on the first of these turns, and from 2 back to 0 on the second.
    loop.advance(8);
    loop.advance(8);
    EXPECT_EQ(home->adTitleLb->text(), "一");  // the last wrapped to the first
    EXPECT_EQ(home->pageV->getCurrentIndex(), 0);
}

// An answer of 20,000 adverts, the sample city's repeated: the carousel has views for the shown advert
// and its neighbours only, and fills them with the adverts that come as it turns, by a finger or the
// timer, either way; each picture address is fetched once, and the dots stay four beside the title.
TEST_F(HomePageTest, TwentyThousandAdvertsKeepThreeViewsAndFetchEachPictureOnce) {
    constexpr size_t kAdverts = 20000;
    reopenWithAdverts(kAdverts);
    // Six swipes take the index from 0 to 6, and the four timer turns below take it to 10. Each
    // step waits for the pictures it has asked for before the next begins.
    for (int swipe = 0; swipe < 6; ++swipe) swipeAdverts(true);
    for (int turn = 0; turn < 4; ++turn) {
        RunLoop::main().advance(MainAppHomePageView::kAdvertSeconds);
        ASSERT_TRUE(testsupport::waitUntilQuiet());
    }
    for (int swipe = 0; swipe < 12; ++swipe) swipeAdverts(false);
    const auto shown = size_t(kAdverts - 2);  // 10 on, then 12 back round the start
    // The index is the wrapped one, 19998, and not a running count of -2.
    ASSERT_EQ(home->pageV->getCurrentIndex(), std::int64_t(shown));
    EXPECT_EQ(home->adTitleLb->text(), *home->attachAdList[shown]->newstitle.asString());
    EXPECT_EQ(picturesIn(*home->adBackV), 3);

    std::set<std::string> addresses;
    // The set folds the repeated adverts into their distinct addresses; an advert whose picture is
    // no string is left out.
    for (const auto& advert : home->attachAdList)
        if (const std::string* address = advert->featureimage.asString()) addresses.insert(*address);
    ASSERT_FALSE(addresses.empty());
    size_t fetched = 0;
    for (const auto& request : server().requests()) fetched += request.path.starts_with("/pictures/");
    // With neighbours, the carousel has passed from index 19997 round the start to 11, so this
    // total also needs every distinct address to occur within that stretch.
    EXPECT_EQ(fetched, addresses.size());
    // The total alone could hide one picture fetched twice and another missed, so each address is
    // counted too. The address is cut at "/pictures/" because the log keeps paths without the
    // host.
    for (const std::string& address : addresses)
        EXPECT_EQ(requestsTo(address.substr(address.find("/pictures/"))).size(), 1u) << address;

    const auto dots = home->pageControl->dotRects();
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_GE(home->pageControl->convertRectToView(dots.front(), home->adBarV.get()).minX(),
              home->adTitleLb->frame().maxX());
    // The row of four begins at page 19996 and so ends at 19999, the last; the shown advert,
    // 19998, has the third dot.
    EXPECT_EQ(home->pageControl->firstShownPage(), std::int64_t(shown - 2));
}

TEST_F(HomePageTest, AdvertsRestWhileTheHomePageIsOffTheScreen) {
    ASSERT_TRUE(waitForMain([&] { return !home->attachAdList.empty(); }));
    home->configAdWithArray({advert("一"), advert("二"), advert("三")});
    home->removeFromSuperview();  // as when another screen is pushed over it
    RunLoop::main().advance(3 * MainAppHomePageView::kAdvertSeconds);
    EXPECT_EQ(home->adTitleLb->text(), "一");
    window->addSubview(home);
    RunLoop::main().advance(MainAppHomePageView::kAdvertSeconds);
    EXPECT_EQ(home->adTitleLb->text(), "二");
}

TEST_F(HomePageTest, NoAdvertsHideTheBoxAndStartNoTimer) {
    ASSERT_TRUE(waitForMain([&] { return !home->attachAdList.empty(); }));
    // The page already has a carousel from the server's adverts, so the empty list must also stop
    // a timer that was running; 20 seconds would have given it two turns.
    home->configAdWithArray({});
    EXPECT_TRUE(home->adBackV->isHidden());
    RunLoop::main().advance(20);  // no tick finds an empty carousel
    EXPECT_TRUE(home->adBackV->isHidden());
}

TEST_F(HomePageTest, WeatherShowsTheIconOfItsFirstPartAndTheTemperatureRange) {
    struct Case {
        const char* weather;
        const char* icon;
    };
    // The icon follows the text before 转: 小雨转阴 gives 小雨 and its rain icon. A weather without an
    // icon of its own, and an empty text, fall back to weather_normal.
    const Case cases[] = {{"小雨转阴", "weather_xiaoyu"},
                          {"晴", "weather_qingtian"},
                          {"冰雹", "weather_normal"},
                          {"", "weather_normal"}};
    for (const Case& c : cases) {
        auto weather = std::make_shared<EtyWeather>();
        weather->weather = Json(c.weather);
        weather->temp1 = Json("6℃");
        weather->temp2 = Json("14℃");
        home->configWeather(weather);
        EXPECT_FALSE(home->weatherBackV->isHidden());
        EXPECT_EQ(home->weatherLb->text(), c.weather);
        EXPECT_EQ(home->temLb->text(), "6℃-14℃");
        // Checked first, because a missing picture would be null on both sides of the comparison
        // below and pass it.
        ASSERT_NE(platform::imageNamed(c.icon), nullptr) << c.icon;
        EXPECT_EQ(home->weatherImgV->image(), platform::imageNamed(c.icon)) << c.weather;
    }
}

TEST_F(HomePageTest, AdvertsAndWeatherThatFailOrMakeNoSenseLeaveTheirBoxesHiddenAndTurnNothing) {
    using sampleserver::Fault;
    struct Case {
        const char* what;
        Fault fault;
    };
    const Case cases[] = {{"refused", Fault::Refused},
                          {"off-line (a web page)", Fault::HtmlPage},
                          {"broken JSON", Fault::NotJson},
                          {"a text for data", Fault::DataWrongKind},
                          {"null data", Fault::DataNull}};
    for (const Case& c : cases) {
        // Both faults are in place before the page is made, so its very first requests meet them.
        server().setFault("message/fetchNews", c.fault);
        server().setFault("weather/fetchWeatherInfo", c.fault);
        // Counted beforehand, so that the wait below ends on this page's request and not on an
        // earlier page's. Without that wait, the server could seem quiet before the page had asked
        // anything.
        const auto weatherAsked = requestsTo("weather/fetchWeatherInfo").size();
        const auto page = MainAppHomePageView::initView();
        ASSERT_NE(page, nullptr);
        window->addSubview(page);
        ASSERT_TRUE(waitForMain([&] { return requestsTo("weather/fetchWeatherInfo").size() > weatherAsked; }))
            << c.what;
        ASSERT_TRUE(testsupport::waitUntilQuiet());

        EXPECT_TRUE(page->adBackV->isHidden()) << c.what;
        EXPECT_FALSE(page->actV->isAnimating()) << c.what;
        EXPECT_TRUE(page->weatherBackV->isHidden()) << c.what;
        RunLoop::main().advance(3 * MainAppHomePageView::kAdvertSeconds);  // no carousel turns
        EXPECT_TRUE(page->attachAdList.empty()) << c.what;
        // No carousel is ever built for a failed answer, so there is nothing a timer could turn.
        EXPECT_EQ(page->pageV, nullptr) << c.what;
        EXPECT_EQ(page->adTitleLb->text(), "") << c.what;
        page->removeFromSuperview();
    }
}

TEST_F(HomePageTest, TheSampleCitysAdvertsAndWeatherArrive) {
    // Adverts and weather come in separate answers, in either order, so the wait is for both.
    ASSERT_TRUE(waitForMain([&] { return !home->attachAdList.empty() && !home->weatherBackV->isHidden(); }));
    EXPECT_FALSE(home->adBackV->isHidden());
    EXPECT_FALSE(home->weatherLb->text().empty());
    EXPECT_TRUE(host->shot(AppTest::home() / "home.png"));
}
