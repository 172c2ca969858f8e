/*
 * These tests drive a whole WebView in a headless window against a sample HTTP server running
 * inside the test. A load is started by address, request or HTML text, and the delegate log
 * records its messages while the main loop runs until the load ends. Tests then read the view's
 * state, or ask the page itself by script, which answers on a later turn. The log is emptied
 * before a second load, since an old ending in it would end the wait at once.
 */
#include "platform/services/web/WebView.h"

#include "platform/core/AppHome.h"
#include "platform/core/Base64.h"
#include "platform/core/Files.h"
#include "platform/core/PendingWork.h"
#include "platform/core/RunLoop.h"
#include "platform/services/PhoneCall.h"
#include "platform/services/web/PageCost.h"
#include "platform/services/web/WebViewDelegate.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Window.h"
#include "tests/platform/services/WebPagePoints.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/TestFiles.h"
#include "tools/sample-server/SampleServer.h"
#include "tools/sample-server/WebSiteHandlers.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Every message of the web view, in order.
class DelegateLog : public WebViewDelegate {
public:
    // Redirect targets come through here as well as first addresses, so the list holds the whole
    // chain. Answering true lets each of them go on.
    bool webViewShouldStartLoadWithRequest(WebView&, const HttpRequest& request) override {
        asked.push_back(request.url);
        return true;
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("started"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finished"); }
    void webViewDidFailLoadWithError(WebView&, const std::string& error) override {
        events.push_back("failed");
        lastError = error;
    }
    // True once the newest message is a finish or a failure. An empty log counts as not ended, so
    // a test that clears it before acting waits for the next load rather than seeing the last one.
    bool ended() const { return !events.empty() && events.back() != "started"; }

    std::vector<std::string> events;
    std::vector<std::string> asked;
    std::string lastError;
};

using Events = std::vector<std::string>;

// Gives each test its own server, log, window and web view. The view reports to the log by
// address, so the log is declared before it and is destroyed after it; assigning a fresh value to
// the log keeps that address.
class WebViewTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        sampleserver::registerWebSiteHandlers(server);
        ASSERT_TRUE(server.start());
        // The phone call record is shared by the whole process, so a number dialled in an earlier
        // test would otherwise still be there.
        PhoneCall::shared().reset();
        window = std::make_shared<Window>(Rect::make(0, 0, 320, 568));
        webView = std::make_shared<WebView>(Rect::make(0, 0, 320, 568));
        webView->setDelegate(&log);
        window->addSubview(webView);
        host = std::make_unique<HeadlessHost>(window);
    }
    void TearDown() override {
        host.reset();
        server.stop();
        AppTest::TearDown();
    }

    std::string url(const std::string& path) const { return server.baseUrl() + path; }

    // Runs the load to its end; false when it did not end.
    [[nodiscard]] bool loaded() {
        // Runs the main loop until the log shows an ending or the wait gives up. The layout pass
        // that follows lets sizes and points read afterwards belong to the loaded page.
        const bool ended = waitForMain([&] { return log.ended(); });
        window->layoutIfNeeded();
        return ended;
    }

    // Gives view coordinates, ready for a tap or a script. The search runs scripts in the page, so
    // the main loop turns meanwhile; the result is empty when no such element is found.
    std::optional<Point> pointOf(const std::string& tag) const {
        return testsupport::pointOfElement(*webView, tag);
    }

    // The script's value, once the page's process has answered.
    std::string evaluated(const std::string& script) {
        // The optional tells an empty answer, which a failing script also gives, from no answer
        // yet. A script that never answers fails the test and yields an empty string.
        std::optional<std::string> value;
        webView->evaluateJavaScript(script, [&](const std::string& answer) { value = answer; });
        EXPECT_TRUE(waitForMain([&] { return value.has_value(); }));
        return value.value_or("");
    }

    sampleserver::SampleServer server;
    DelegateLog log;
    std::shared_ptr<Window> window;
    std::shared_ptr<WebView> webView;
    std::unique_ptr<HeadlessHost> host;
};

}  // namespace

TEST_F(WebViewTest, APageWithChineseTextAPictureAndALinkLooksRight) {
    webView->loadURL(url("/pages/guide.html"));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(log.events, (Events{"started", "finished"}));
    EXPECT_EQ(webView->title(), "出行服务指南");
    // The picture is named relative to the page and counts in the layout once it is in.
    ASSERT_TRUE(pointOf("IMG"));
    EXPECT_GT(webView->pageSize().height, 200);
    const auto shot = Renderer::snapshot(*window, HeadlessHost::kShotScale);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(testsupport::matchesReferencePicture(*shot, "platform/services/reference/web_guide.png"));
}

TEST_F(WebViewTest, ALinkTapLoadsTheNextPageAndBackReturns) {
    webView->loadURL(url("/pages/guide.html"));
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(webView->canGoBack());
    const auto link = pointOf("A");
    ASSERT_TRUE(link);
    // The first load's finish must go before the tap, or the wait below would return at once and
    // the checks would see the old page.
    log.events.clear();
    host->tap(*link);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(log.events, (Events{"started", "finished"}));
    EXPECT_EQ(webView->currentURL(), url("/pages/guide-2.html"));
    EXPECT_EQ(webView->title(), "违法处理须知");
    // Asserted rather than expected, so that going back is tried only when there is a page to
    // return to.
    ASSERT_TRUE(webView->canGoBack());

    log.events.clear();
    webView->goBack();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(webView->currentURL(), url("/pages/guide.html"));
    EXPECT_FALSE(webView->canGoBack());
}

TEST_F(WebViewTest, ATapBesideTheLinksLoadsNothing) {
    webView->loadURL(url("/pages/guide.html"));
    ASSERT_TRUE(loaded());
    log.events.clear();
    host->tap({160, 550});
    // No message is expected, so there is no ending to wait for. Waiting until no work is pending
    // gives a load wrongly begun by the tap time to show itself in the log.
    ASSERT_TRUE(waitForMain([] { return PendingWork::count() == 0; }));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(webView->currentURL(), url("/pages/guide.html"));
}

TEST_F(WebViewTest, LoadsThatGetNoPageReportFailureNeverFinish) {
    // Three ways to get no page: a port where nothing listens, a scheme other than the web's, and
    // a file that is not there.
    const std::string cases[] = {"http://127.0.0.1:1/nothing-listens-here", "ftp://127.0.0.1/file",
                                 "file:///no/such/file.html"};
    for (const std::string& address : cases) {
        // Without a fresh log, the failure of the case before would end this wait immediately and
        // the events would pile up.
        log = {};
        webView->loadURL(address);
        ASSERT_TRUE(loaded()) << address;
        EXPECT_EQ(log.events, (Events{"started", "failed"})) << address;
        EXPECT_FALSE(log.lastError.empty()) << address;
    }
}

TEST_F(WebViewTest, AServerErrorPageIsShownAsAPage) {
    // The request carries no headers and no form fields, unlike the plate query further down. The
    // site's answer that the query failed is still a page, so the load finishes and takes its
    // title.
    webView->loadRequest({HttpMethod::Post, url("/index.aspx"), {}, "", true});
    ASSERT_TRUE(loaded());
    EXPECT_EQ(log.events, (Events{"started", "finished"}));
    EXPECT_EQ(webView->title(), "查询失败");
}

TEST_F(WebViewTest, RedirectsAreFollowedAndEachIsShownToTheDelegate) {
    webView->loadURL(url("/pages/moved.html"));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(log.events, (Events{"started", "finished"}));
    // The delegate is asked twice, once per address in order, yet the load starts and finishes
    // once. The current address is the one the redirect led to.
    EXPECT_EQ(log.asked, (std::vector<std::string>{url("/pages/moved.html"), url("/pages/guide.html")}));
    EXPECT_EQ(webView->currentURL(), url("/pages/guide.html"));
}

TEST_F(WebViewTest, AFormPostShowsTheSitesAnswer) {
    webView->loadRequest({HttpMethod::Post,
                          url("/index.aspx"),
                          {{"Content-Type", "application/x-www-form-urlencoded"}},
                          formBody({{"plate", "岚Q12345"}}),
                          true});
    ASSERT_TRUE(loaded());
    EXPECT_EQ(webView->title(), "岚Q12345 违法记录");
    EXPECT_EQ(server.lastRequest()->path, "/pictures/site-badge.png");  // the page's picture came after it
}

TEST_F(WebViewTest, HtmlTextResolvesItsPicturesAgainstTheBaseAddressOnly) {
    const std::string html = "<p>标志</p><img src=\"pictures/site-badge.png\" width=\"240\" height=\"120\">";
    webView->loadHTMLString(html, url("/"));
    ASSERT_TRUE(loaded());
    const auto picture = pointOf("IMG");
    ASSERT_TRUE(picture);
    // The script reads back the picture's src, which comes out as a full address: the relative
    // path joined to the base given with the text.
    EXPECT_EQ(evaluated("document.elementFromPoint(" + std::to_string(picture->x) + "," +
                        std::to_string(picture->y) + ").src"),
              url("/pictures/site-badge.png"));
    EXPECT_EQ(server.lastRequest()->path, "/pictures/site-badge.png");

    // The first half fetched the picture, so the server's record is emptied. Given no base, the
    // same relative address must cause no request at all.
    server.clearRequests();
    log = {};
    webView->loadHTMLString(html);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(log.events, (Events{"started", "finished"}));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebViewTest, TheArticleScriptFindsThePictureAndTheLinkUnderAPoint) {
    webView->loadURL(url("/pages/guide.html"));
    ASSERT_TRUE(loaded());
    const auto script = readFileOfAtMost(AppHome::resources() / "JSTools.js", AppHome::kMaxResourceLength);
    ASSERT_TRUE(script);
    // Run only to define its functions in the page, where the later scripts call them; its own
    // value is ignored.
    evaluated(textOf(*script));
    const auto ask = [&](const char* function, Point point) {
        // Cutting to whole numbers loses nothing for the points found: the search steps x by 20
        // from 20 and y by 8 from 0, and the view is not scrolled yet.
        return evaluated(std::string(function) + "(" + std::to_string(int(point.x)) + "," +
                         std::to_string(int(point.y)) + ");");
    };
    const auto picture = pointOf("IMG");
    const auto link = pointOf("A");
    ASSERT_TRUE(picture && link);
    // The commas on both sides match a whole tag name, so that A is not found inside a longer name
    // such as TABLE.
    EXPECT_NE(ask("MyAppGetHTMLElementsAtPoint", *picture).find(",IMG,"), std::string::npos);
    EXPECT_EQ(ask("MyAppGetLinkSRCAtPoint", *picture), url("/pictures/site-badge.png"));
    EXPECT_NE(ask("MyAppGetHTMLElementsAtPoint", *link).find(",A,"), std::string::npos);
    EXPECT_EQ(ask("MyAppGetLinkSRCAtPoint", *link), url("/pages/guide-2.html"));
    EXPECT_EQ(ask("MyAppGetLinkSRCAtPoint", Point{300, 560}), "");

    // Points are the view's: scrolled down, the same point finds what moved under it.
    webView->setContentSize({320, 2000});
    // Scrolls so that the picture's point lies 10 below the view's top. For a picture at y 120 the
    // offset is 110, and the view's y 10 is then the page's 120.
    webView->setContentOffset({0, picture->y - 10});
    EXPECT_EQ(evaluated("window.pageYOffset"), std::to_string(int(picture->y - 10)));
    EXPECT_NE(ask("MyAppGetHTMLElementsAtPoint", Point{picture->x, 10}).find(",IMG,"), std::string::npos);
}

TEST_F(WebViewTest, ScriptsAnswerAttributesAndSurviveErrors) {
    webView->loadHTMLString(
        "<p><img id=\"logo\" alt=\"标志\" src=\"http://example.invalid/a.png\" width=\"50\" "
        "height=\"50\"></p>");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(evaluated("document.elementFromPoint(20, 20).getAttribute('alt')"), "标志");
    EXPECT_EQ(evaluated("document.elementFromPoint(20, 20).getAttribute('nothing')"), "");
    EXPECT_EQ(evaluated("this is not javascript"), "");
    EXPECT_EQ(evaluated("1 + 2"), "3");
    // Each completion comes on a later turn, in the order the scripts were given.
    std::vector<std::string> answers;
    for (const char* script : {"'a'", "nonsense(", "'c'"})
        webView->evaluateJavaScript(script, [&](const std::string& answer) { answers.push_back(answer); });
    // Nothing may answer before the main loop turns, so callers can rely on the completion never
    // running inside the call. The broken middle script keeps its place with an empty answer.
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(waitForMain([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"a", "", "c"}));
}

TEST_F(WebViewTest, AHiddenWebViewLoadingATelAddressPlacesTheCall) {
    webView->setHidden(true);
    webView->loadURL("tel://0571-88888888");
    RunLoop::main().runUntilIdle();
    // The slashes and the hyphen are gone from the dialled address. The load counts as no page
    // load: the delegate hears neither a start nor a failure.
    EXPECT_EQ(PhoneCall::shared().lastDialledAddress(), "tel:057188888888");
    EXPECT_TRUE(log.events.empty());
}

TEST_F(WebViewTest, ALongPageScrollsUnderTheFinger) {
    std::string html = "<h1>长页面</h1>";
    for (int index = 0; index < 60; ++index)
        html += "<p>第" + std::to_string(index + 1) + "段：请注意行车安全。</p>";
    webView->loadHTMLString(html);
    ASSERT_TRUE(loaded());
    EXPECT_GT(webView->contentSize().height, 568 * 2);
    // The finger moves 300 points up. The check below asks for more than 200, leaving room for the
    // part of the drag that does not scroll, once any movement has settled.
    host->drag({160, 450}, {160, 150}, 0.3);
    host->settle();
    EXPECT_GT(webView->contentOffset().y, 200);
    EXPECT_NE(evaluated("window.pageYOffset"), "0");
}

// Turned while slices of its old size are being drawn, the page drops them when they come and is drawn
// again at its new size; its process goes on.
TEST_F(WebViewTest, APageTurnedWhileItsSlicesAreDrawnStaysShown) {
    std::string html = "<h1>长页面</h1>";
    for (int index = 0; index < 60; ++index)
        html += "<p>第" + std::to_string(index + 1) + "段：请注意行车安全。</p>";
    webView->loadHTMLString(html);
    ASSERT_TRUE(loaded());
    webView->setContentOffset({0, 1200});  // slices asked for at the old size
    webView->setFrame(Rect::make(0, 0, 568, 320));
    window->layoutIfNeeded();  // laid out again, asked after them
    ASSERT_TRUE(waitForMain([] { return PendingWork::count() == 0; }));
    EXPECT_EQ(log.events, (Events{"started", "finished"}));
    EXPECT_TRUE(webView->hasPage());
    // An answer shows that the page's process is still running after the slices of the old size
    // came in.
    EXPECT_EQ(evaluated("1 + 1"), "2");
}

TEST_F(WebViewTest, ABundlePageLoadsFromItsFileWithItsPictures) {
    std::filesystem::create_directories(home() / "help");
    const auto badge = Image::blank(60, 30);
    ASSERT_TRUE(writeFileAtomically(home() / "help" / "badge.png", *badge->pngData()));
    const std::string html = "<h1>使用指南</h1><p><img src=\"badge.png\"></p>";
    ASSERT_TRUE(writeFileAtomically(home() / "help" / "index.html", Bytes(html.begin(), html.end())));
    webView->loadURL("file://" + (home() / "help" / "index.html").string());
    ASSERT_TRUE(loaded());
    EXPECT_EQ(log.events, (Events{"started", "finished"}));
    const auto picture = pointOf("IMG");
    ASSERT_TRUE(picture);
    EXPECT_EQ(evaluated("document.elementFromPoint(" + std::to_string(picture->x) + "," +
                        std::to_string(picture->y) + ").src"),
              "file://" + (home() / "help" / "badge.png").string());
}

TEST_F(WebViewTest, PagesShareTheirCookiesWithTheAppsOtherRequests) {
    // The cookie store is shared by the whole process; emptying it makes sure the cookie seen at
    // the end was set by this page.
    HttpTransport::shared().clearCookies();
    server.handle("/pages/sign-in.html", [](const sampleserver::Request&) {
        return sampleserver::Answer::raw(200, "text/html; charset=utf-8", "<p>已登录</p>")
            .setCookie("visitor", "42");
    });
    webView->loadURL(url("/pages/sign-in.html"));
    ASSERT_TRUE(loaded());
    std::optional<std::string> answer;
    httpGetText(url("/pages/guide.html"),
                [&](std::optional<std::string> text) { answer = text.value_or(""); });
    ASSERT_TRUE(waitForMain([&] { return answer.has_value(); }));
    EXPECT_EQ(server.lastRequest()->cookie("visitor"), "42");
}

TEST_F(WebViewTest, APageNestedTooDeeplyOrWithTooLargeTablesFailsAndTheShownPageStays) {
    webView->loadURL(url("/pages/guide.html"));
    ASSERT_TRUE(loaded());
    std::string blocks, tables;
    // Running up to and including the limit opens one block more than it allows; the tables below
    // do the same with theirs.
    for (int level = 0; level <= PageCost::kMaxNesting; ++level) blocks += "<div>";
    for (int level = 0; level <= PageCost::kMaxTableNesting; ++level) tables += "<table><tr><td>";
    std::string grid = "<table><tr><td colspan=\"1000\">";  // a thousand columns in every row
    // With a limit of 100,000 cells the loop adds rows 0 to 100, which is 101, and the first row
    // makes 102: at a thousand columns each, 102,000 cells.
    for (long long row = 0; row * 1000 <= PageCost::kMaxTableCells; ++row) grid += "<tr>";
    for (const std::string& html : {blocks, tables, grid}) {
        log = {};
        webView->loadHTMLString(html + "深");
        ASSERT_TRUE(loaded());
        EXPECT_EQ(log.events, (Events{"started", "failed"}));
        EXPECT_EQ(log.lastError, WebView::kNotShownError);
        // The title is still that of the guide loaded first, so a refused page has not replaced
        // the shown one.
        EXPECT_EQ(webView->title(), "出行服务指南");
    }
    // Tags the parser closes by itself, or that need no closing, do not count as nesting.
    std::string flat;
    for (int item = 0; item <= PageCost::kMaxNesting; ++item) flat += "<p>段<br><img src=\"x.png\"/><li>项";
    log = {};
    webView->loadHTMLString(flat);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(log.events, (Events{"started", "finished"}));
}

// A picture that arrives with a size lays the page out again around it; a missing or broken one leaves the
// page as it was laid out without it.
TEST_F(WebViewTest, APictureThatArrivesWithASizeLaysThePageOutAgain) {
    // Answers with success and a picture's content type, but the bytes are no picture, so the
    // failure comes in decoding and not in fetching.
    server.handle("/pictures/broken.png", [](const sampleserver::Request&) {
        return sampleserver::Answer::raw(200, "image/png", "not a picture");
    });
    std::vector<double> heights;
    // The order matters to the checks below: the missing picture gives the base height, the broken
    // one must equal it, and the real one must exceed it by over 100 points.
    for (const char* path : {"/pictures/missing.png", "/pictures/broken.png", "/pictures/site-badge.png"}) {
        log = {};
        webView->loadHTMLString(std::string("<p>标志</p><img src=\"") + path + "\">", url("/"));
        ASSERT_TRUE(loaded()) << path;
        EXPECT_EQ(log.events, (Events{"started", "finished"})) << path;
        heights.push_back(webView->contentSize().height);
    }
    EXPECT_EQ(heights[1], heights[0]);
    EXPECT_GT(heights[2], heights[0] + 100);
}

// A picture written into its address in base64 is shown as a fetched one is.
TEST_F(WebViewTest, APictureWrittenIntoItsAddressIsShown) {
    const auto png = Image::blank(60, 300)->pngData();
    ASSERT_TRUE(png);
    webView->loadHTMLString("<p>标志</p><img src=\"data:image/png;base64," + base64Encode(*png) + "\">");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(log.events, (Events{"started", "finished"}));
    // The picture alone is 300 points high and the line of text adds to it, so the height passes
    // 300 only when the picture was decoded and laid out.
    EXPECT_GT(webView->contentSize().height, 300);
}
