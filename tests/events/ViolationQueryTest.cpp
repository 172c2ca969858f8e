/*
 * These tests type a plate into the query screen, post it to the fixture's server and check the
 * result page, the tips with their phone link, and the colours drawn behind the tips. Most go
 * through query(), which types, taps and hands back the result screen once its spinner stops; the
 * web view may need a further waitForPage. Layout and colour checks lay the screen out first, then
 * compare frames or read pixels from a snapshot. The query host outlives a test, so TearDown sets
 * it back.
 */
#include "api/ApiConfig.h"
#include "events/ItemCarKnowDetailView.h"
#include "events/ItemCarKnowView.h"
#include "model/ServedCity.h"
#include "platform/services/PhoneCall.h"
#include "platform/ui/controls/StyledTextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "tests/events/OutsideQueryFixture.h"
#include "tests/support/Contrast.h"
#include "tools/sample-server/WebSiteHandlers.h"
#include "ui/ZelTextField.h"

#include <cctype>
#include <optional>

using platform::Point;

namespace {

class ViolationQueryTest : public outsidequery::OutsideQueryTest {
protected:
    // Undoes the change made by the test without a listening server. The port is read before the
    // base class tears down.
    void TearDown() override {
        setViolationQueryHost("127.0.0.1:" + std::to_string(server().port()));
        OutsideQueryTest::TearDown();
    }
    std::shared_ptr<ItemCarKnowView> openQuery() {
        auto screen = open<ItemCarKnowView>(ItemCarKnowView::kClassName);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Types the five characters and queries; the result page once its answer is shown, or null.
    std::shared_ptr<ItemCarKnowDetailView> query(ItemCarKnowView& screen, const std::string& typed) {
        // The screen's controls are held by weak pointers, so each is locked and checked before
        // use. Null is also returned when no result screen is on top after the tap, as with a
        // plate that is too short.
        const auto field = screen.carNumberTF.lock();
        const auto button = screen.queryBtn.lock();
        if (!field || !button) return nullptr;
        typeInto(*field, typed);
        tap(*button);
        rest();
        auto result = topScreen<ItemCarKnowDetailView>();
        if (result) {
            // The spinner stops after a failed query as well as after an answer, so this wait
            // suits both; callers then look at the web view or the toast to tell them apart.
            EXPECT_TRUE(waitForMain([&] { return !result->actV->isAnimating(); }));
        }
        return result;
    }
    static std::vector<std::string> platesPosted() {
        std::vector<std::string> plates;
        // A request without a plate field adds an empty text, so the list's length still equals
        // the number of requests sent to that path.
        for (const auto& request : requestsTo("/index.aspx"))
            plates.push_back(request.field("plate").value_or(""));
        return plates;
    }
    std::string siteAddress() const { return "http://127.0.0.1:" + std::to_string(server().port()); }
    // Goes from the view to its window and from there to the screen, the coordinates host->tap is
    // given. The view must already be in a window.
    static Point onScreen(const platform::View& view, Point point) {
        return view.window()->convertPointToScreen(view.convertPointToView(point, nullptr));
    }
    // A point of the tips view whose text is the phone link, on the screen.
    static std::optional<Point> phoneLinkOf(const platform::StyledTextView& tips) {
        const platform::Rect bounds = tips.bounds();
        // Tries points two apart, row by row from (1, 1), then (3, 1) and so on, and returns the
        // first one on a link. Without a link the result is empty.
        for (double y = 1; y < bounds.size.height; y += 2)
            for (double x = 1; x < bounds.size.width; x += 2)
                if (tips.linkAt({x, y})) return onScreen(tips, {x, y});
        return std::nullopt;
    }
};

// The screen adds this prefix itself, so tests cut it off a full plate before typing the rest.
const std::string kPrefix = ServedCity::kPlatePrefix;

TEST_F(ViolationQueryTest, TypedLettersTurnUpperCaseAndTheFullPlateIsPostedAndShownWithTheSitesAddress) {
    auto screen = openQuery();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleString(), "违法查询");
    const std::string suffix = sampleserver::violationPlate().substr(kPrefix.size());
    // Lower-case input plus one character too many checks both rules of the field at once: for a
    // suffix like C3E45 the test types "c3e45x" and the field must read "C3E45".
    std::string typed = suffix;
    for (char& c : typed) c = char(std::tolower(c));
    auto result = query(*screen, typed + "x");  // a sixth character cannot be typed
    EXPECT_EQ(screen->carNumberTF.lock()->text(), suffix);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->titleString(), kPrefix + suffix);
    EXPECT_EQ(platesPosted(), (std::vector<std::string>{kPrefix + suffix}));
    ASSERT_TRUE(waitForPage(*result->webV));
    EXPECT_EQ(result->webV->title(), kPrefix + suffix + " 违法记录");
    // The query is posted to /index.aspx, yet the page reports the bare site address: the answer
    // is shown with that address as its base, which lets relative picture paths resolve.
    EXPECT_EQ(result->webV->currentURL(), siteAddress());
    EXPECT_EQ(server().lastRequest()->path, "/pictures/site-badge.png");  // resolved against the site
    EXPECT_FALSE(result->actV->isAnimating());
}

TEST_F(ViolationQueryTest, FewerThanFiveCharactersGiveTheAlertAndNoRequest) {
    auto screen = openQuery();
    ASSERT_NE(screen, nullptr);
    // Four characters, one short. Null here means that the query screen stayed on top.
    EXPECT_EQ(query(*screen, "B7D2"), nullptr);
    EXPECT_EQ(closeAlert(), "请输入正确的车牌号码");
    EXPECT_TRUE(platesPosted().empty());
    EXPECT_EQ(topScreen<ItemCarKnowView>(), screen);
}

TEST_F(ViolationQueryTest, AnErrorPageIsShownWithoutTheSitesAddress) {
    auto screen = openQuery();
    ASSERT_NE(screen, nullptr);
    auto result = query(*screen, sampleserver::violationErrorPlate().substr(kPrefix.size()));
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(waitForPage(*result->webV));
    EXPECT_EQ(result->webV->title(), "系统繁忙");
    // An empty address shows that this page was given no base, unlike a proper answer. An answer
    // did arrive, so the network toast must not appear either.
    EXPECT_EQ(result->webV->currentURL(), "");
    EXPECT_NE(toast(), "网络连接失败");
}

TEST_F(ViolationQueryTest, NoAnswerAtAllStopsTheSpinnerAndSaysTheNetworkFailed) {
    setViolationQueryHost("127.0.0.1:1");  // nobody listens there
    auto screen = openQuery();
    ASSERT_NE(screen, nullptr);
    auto result = query(*screen, "A0001");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(waitForToast("网络连接失败"));
    EXPECT_FALSE(result->actV->isAnimating());
    // Nothing was loaded into the web view, not even an empty page.
    EXPECT_FALSE(result->webV->hasPage());
}

TEST_F(ViolationQueryTest, TheTipsReadAsWrittenAndOnlyTheirNumberDials) {
    auto screen = openQuery();
    ASSERT_NE(screen, nullptr);
    const auto& tips = *screen->tipsView;
    const std::string phone = ServedCity::kServicePhone;
    EXPECT_EQ(tips.shownText(), "温馨提示：\n1、目前限" + kPrefix +
                                    "车辆查询违法信息；\n2、车辆实时信息以公安交警系统查询为准；\n"
                                    "3、如有疑问，可拨打客服电话：" +
                                    phone);
    EXPECT_EQ(tips.frame().origin.x, screen->queryBtn.lock()->frame().origin.x);
    EXPECT_EQ(tips.frame().origin.y, screen->queryBtn.lock()->frame().maxY() + 30);
    EXPECT_GT(tips.frame().size.height, 60);  // fitted to its four lines

    window->layoutIfNeeded();
    // The plain text is tapped first, while no number has been dialled; after the link is tapped,
    // a stray dial could no longer be told apart.
    host->tap(onScreen(tips, {10, 8}));  // on "温馨提示："
    EXPECT_FALSE(platform::PhoneCall::shared().lastDialledAddress());
    const auto link = phoneLinkOf(tips);
    ASSERT_TRUE(link);
    host->tap(*link);
    // A service number that cannot be dialled gives "tel:?" here, so the comparison fails instead
    // of reading an empty optional.
    EXPECT_EQ(platform::PhoneCall::shared().lastDialledAddress(),
              "tel:" + platform::PhoneCall::dialableNumber(phone).value_or("?"));
}

TEST_F(ViolationQueryTest, TheQueryAndItsResultPagesShowTheirTitlesOnBothHeights) {
    const auto showResult = [this](const std::string& plate) {
        // The plate is captured by value because this inner lambda runs after the outer call, and
        // its parameter, have ended.
        return [this, plate] {
            auto screen = openQuery();
            ASSERT_NE(screen, nullptr);
            auto result = query(*screen, plate.substr(kPrefix.size()));
            ASSERT_NE(result, nullptr);
            ASSERT_TRUE(waitForPage(*result->webV));
        };
    };
    expectShownAtBothHeights("violation-query", [this] { openQuery(); }, {"违法查询"});
    expectShownAtBothHeights("violation-result", showResult(sampleserver::violationPlate()),
                             {sampleserver::violationPlate()});
    expectShownAtBothHeights("violation-no-record", showResult(kPrefix + "C3E45"), {kPrefix + "C3E45"});
}

}  // namespace

// The tips come in a light grey and an orange; what lies under them lets both be read easily.
TEST_F(ViolationQueryTest, TheTipsStandOutFromWhatLiesUnderThem) {
    auto screen = openQuery();
    ASSERT_NE(screen, nullptr);
    window->layoutIfNeeded();
    // At scale 1 a point is one pixel, so frame coordinates serve directly as pixel positions.
    const auto shot = platform::Renderer::snapshot(*screen, 1);
    ASSERT_TRUE(shot);
    const platform::Rect tips = screen->tipsView->frame();
    const double right = screen->queryBtn.lock()->frame().maxX();
    const uint32_t under = shot->pixel(int(right) - 2, int(tips.minY()) + 2);  // right of every line
    // Pixels hold red at bit 16, green at bit 8 and blue at bit 0.
    const auto channel = [under](int shift) { return double((under >> shift) & 0xFF); };
    const auto ground = platform::Color::fromRGBA255(channel(16), channel(8), channel(0));
    // Both text colours are written out here, not read from the tips view, so a change of the
    // tips' colours has to be repeated here.
    const platform::Color orange = platform::Color::fromRGBA255(255, 138, 12);
    const platform::Color lightGrey = platform::Color::white(2.0 / 3.0, 1);
    EXPECT_GE(testsupport::contrastRatio(orange, ground), 4.5);
    EXPECT_GE(testsupport::contrastRatio(lightGrey, ground), 4.5);
}

// The dark tips panel runs exactly as wide as the plate row and the button above it, and the tips' text
// keeps clear of its sides.
TEST_F(ViolationQueryTest, TheTipsPanelLinesUpWithTheFieldAndTheButton) {
    auto screen = openQuery();
    ASSERT_NE(screen, nullptr);
    window->layoutIfNeeded();
    const auto shot = platform::Renderer::snapshot(*screen, 1);
    ASSERT_TRUE(shot);
    const platform::Rect button = screen->queryBtn.lock()->frame();
    const platform::Rect row = screen->carNumberTF.lock()->superview()->frame();
    EXPECT_EQ(row.minX(), button.minX());
    EXPECT_EQ(row.maxX(), button.maxX());
    // This frame gives only the height at which to sample. The panel's sides are found from the
    // pixels, since the text view may be narrower than the panel.
    const platform::Rect tips = screen->tipsView->frame();
    const int y = int(tips.minY()) + 2;
    const auto dark = [&](double x) {
        const uint32_t pixel = shot->pixel(int(x), y);
        // Dark means that the three channels average below 100: 0x404040 sums to 192 and counts as
        // dark, 0x808080 sums to 384 and does not.
        return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 100;
    };
    // Samples one point outside and one inside each edge. For a button from 20 to 300 these are
    // 19, 21, 299 and 301, so a panel off by more than about a point fails.
    EXPECT_FALSE(dark(button.minX() - 1));
    EXPECT_TRUE(dark(button.minX() + 1));
    EXPECT_TRUE(dark(button.maxX() - 1));
    EXPECT_FALSE(dark(button.maxX() + 1));
}
