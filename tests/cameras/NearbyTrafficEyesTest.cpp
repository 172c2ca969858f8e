/*
 * Drives the near-by camera list against a sample server and checks its rows, its request, its
 * notification and how it behaves when a load fails. The fixture subscribes to the selection
 * notification before a test and unsubscribes after it, so `announced` gathers the cameras the
 * page posts. Tests that show the page go through openPage, which returns once the refresh header
 * has left its loading state, and then read the table with rowTexts or tap it with tapRow. The
 * last test uses no fixture and checks the row cell alone.
 */
#include "api/GlobalDatas.h"
#include "cameras/CellEtyDigitalPolice.h"
#include "cameras/ItemMoreEyeController.h"
#include "cameras/ItemNearEyeView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/cameras/CameraPageTest.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelPushRefreshHelper.h"

#include <any>

using namespace platform;

namespace {

constexpr const char* kNearbyPolice = "poi/fetchAroundDigitalPolice";

// The near-by enforcement list opened by the host on its own screen, and the cameras its rows announce.
class NearbyTrafficEyesTest : public camerastest::CameraPageTest {
protected:
    void SetUp() override {
        CameraPageTest::SetUp();
        // The any_cast needs the posted object to be exactly a shared_ptr<EtyTrafficEyes>; another
        // type in it would throw std::bad_any_cast.
        NotificationCenter::defaultCenter().addObserver(
            this, ItemNearEyeView::kSelectNotification, [this](const Notification& note) {
                announced.push_back(std::any_cast<std::shared_ptr<EtyTrafficEyes>>(note.object));
            });
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to be unregistered before the fixture is
        // destroyed.
        NotificationCenter::defaultCenter().removeObserver(this);
        CameraPageTest::TearDown();
    }

    // Opens the page and waits until its first load has ended.
    std::shared_ptr<ItemNearEyeView> openPage() {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. Callers therefore check the result for null themselves.
        EXPECT_TRUE(ScreenRegistry::shared().open(ItemNearEyeView::kClassName));
        host->settle();
        auto page = pageOnTop<ItemNearEyeView>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(waitForMain([&] { return !isLoading(*page); }));
        }
        return page;
    }
    static bool isLoading(const ItemNearEyeView& page) {
        return page.refreshObj().currentState() == ZelPushRefreshHelper::StateLoading;
    }
    static std::vector<std::string> rowTexts(const ItemNearEyeView& page) {
        std::vector<std::string> texts;
        for (TableViewCell* cell : page.tbV()->visibleCells()) {
            // Camera rows carry their text in nameLb, while the closing "more" row is another cell
            // type and uses the standard text label.
            auto* camera = dynamic_cast<CellEtyDigitalPolice*>(cell);
            texts.push_back(camera ? camera->nameLb->text() : cell->textLabel().text());
        }
        return texts;
    }
    void tapRow(const ItemNearEyeView& page, int row) {
        window->layoutIfNeeded();
        TableViewCell* cell = page.tbV()->cellForRowAtIndexPath({0, row});
        // A failed ASSERT leaves tapRow but not the calling test, which goes on to its own checks.
        ASSERT_NE(cell, nullptr) << row;
        host->tap(testsupport::centreOnScreen(*cell));
        host->settle();
    }

    std::vector<std::shared_ptr<EtyTrafficEyes>> announced;
};

TEST_F(NearbyTrafficEyesTest, BeforeStartTheListHoldsOnlyTheMoreRowAndAsksNothing) {
    // The view is built but setStart is not called, so this is its state before any load.
    auto page = ItemNearEyeView::initView();
    ASSERT_NE(page, nullptr);
    window->addSubview(page);
    window->layoutIfNeeded();
    EXPECT_EQ(rowTexts(*page), (std::vector<std::string>{"更多电子测速"}));
    EXPECT_EQ(page->tbV()->cellForRowAtIndexPath({0, 0})->accessoryType(),
              TableViewCellAccessoryType::DisclosureIndicator);
    // Five seconds on the run loop give a delayed request the chance to show itself before the
    // list of requests is checked.
    RunLoop::main().advance(5);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(requestsTo(kNearbyPolice).empty());
}

TEST_F(NearbyTrafficEyesTest, SixNearestCamerasInServerOrderThenTheMoreRow) {
    // The expected cameras come from the same data call, made directly. The server's log is
    // cleared afterwards, so the single request counted below is the page's own.
    const auto nearest = testsupport::fetchList<EtyTrafficEyes>([](ListCallbacks<EtyTrafficEyes> callbacks) {
        GlobalDatas::getNearDigitalPolice(std::move(callbacks));
    });
    ASSERT_EQ(nearest.size(), 6u);
    server().clearRequests();

    auto page = openPage();
    ASSERT_NE(page, nullptr);
    const auto requests = requestsTo(kNearbyPolice);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("pagesize"), "6");
    EXPECT_EQ(requests[0].field("pageindex"), "1");
    EXPECT_EQ(requests[0].field("around"), "500000000");

    window->layoutIfNeeded();
    std::vector<std::string> expected;
    // A camera without a name is expected as a row with empty text, not as a missing row.
    for (const auto& camera : nearest) expected.push_back(camera->trafficEyeName.value_or(""));
    expected.push_back("更多电子测速");
    EXPECT_EQ(rowTexts(*page), expected);
    for (int row = 0; row < 6; ++row) {
        auto* cell = dynamic_cast<CellEtyDigitalPolice*>(page->tbV()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        const auto& camera = *nearest[size_t(row)];
        EXPECT_EQ(cell->addressLb->text(), CellEtyDigitalPolice::roadClassText(camera.trafficEyeType));
        EXPECT_FALSE(cell->addressLb->text().empty()) << "the city's cameras all have a road class";
        // A camera without a limit shows an empty label, so the "?" makes the comparison fail
        // instead of letting a missing limit pass.
        EXPECT_EQ(cell->speedLb->text(), "限速：" + camera.getLimitSpeed().value_or("?"));
    }
    page->setStart();  // a second start loads nothing
    RunLoop::main().advance(1);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(requestsTo(kNearbyPolice).size(), 1u);
    EXPECT_TRUE(host->shot(home() / "nearby-eyes.png"));
}

TEST_F(NearbyTrafficEyesTest, TheSeventhRowOpensTheFullScreenAndACameraRowAnnouncesItsCamera) {
    auto page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->attachEyeList().size(), 6u);

    tapRow(*page, 2);
    ASSERT_EQ(announced.size(), 1u);
    // This compares pointers: the notification has to carry the very object in the page's list,
    // not an equal copy.
    EXPECT_EQ(announced[0], page->attachEyeList()[2]);
    EXPECT_EQ(pageOnTop<ItemNearEyeView>(), page);  // nothing else happens here
    EXPECT_FALSE(page->tbV()->cellForRowAtIndexPath({0, 2})->isSelected());

    RunLoop::main().advance(1);  // past the navigation guard of the first push
    tapRow(*page, 6);
    EXPECT_NE(dynamic_cast<ItemMoreEyeController*>(navigation->topViewController()), nullptr);
    // Still one from the first tap: the "more" row opens a screen and announces no camera.
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(NearbyTrafficEyesTest, AFailedLoadShowsNothingKeepsTheRowsAndAPullRetries) {
    struct Case {
        sampleserver::Fault fault;
        const char* what;
    };
    const Case cases[] = {{sampleserver::Fault::Refused, "refused"},
                          {sampleserver::Fault::HtmlPage, "off-line"}};
    for (const Case& c : cases) {
        // The fault is set before the page opens, so its very first load is the one that fails.
        server().setFault(kNearbyPolice, c.fault);
        auto page = openPage();
        ASSERT_NE(page, nullptr) << c.what;
        window->layoutIfNeeded();
        EXPECT_EQ(rowTexts(*page), (std::vector<std::string>{"更多电子测速"})) << c.what;
        EXPECT_FALSE(host->findText("获取失败")) << c.what;
        EXPECT_FALSE(host->findText("网络连接失败")) << c.what;

        server().setFault(kNearbyPolice, sampleserver::Fault::None);
        page->refreshObj().triggerRefresh();
        ASSERT_TRUE(waitForMain([&] { return !isLoading(*page); })) << c.what;
        EXPECT_EQ(page->attachEyeList().size(), 6u) << c.what;

        server().setFault(kNearbyPolice, c.fault);  // a failure after a good load keeps the list
        page->refreshObj().triggerRefresh();
        ASSERT_TRUE(waitForMain([&] { return !isLoading(*page); })) << c.what;
        // Six cameras kept from the good load plus the "more" row make 7.
        EXPECT_EQ(page->tbV()->numberOfRowsInSection(0), 7) << c.what;
        // The page is taken off before the next case opens its own, so pageOnTop cannot return the
        // old one.
        GlobalNaviAction::PopViewControllerWithAnimate(false);
        RunLoop::main().advance(1);
    }
}

TEST_F(NearbyTrafficEyesTest, AnAnswerForAPageThatIsGoneIsDropped) {
    auto page = ItemNearEyeView::initView();
    page->setStart();
    // Drops the test's reference while the request is still out. The answer then arrives with no
    // page to fill, and the test passes if that does no harm.
    page.reset();
    EXPECT_TRUE(testsupport::waitUntilQuiet());
}

TEST(CellEtyDigitalPolice, ShowsNameLimitAndRoadClassOfItsCamera) {
    struct Case {
        std::optional<std::string> type;
        std::optional<std::string> remark;
        const char* roadClass;
        const char* limit;
    };
    // The limit is the part of the remark before the bar: "60|闯红灯抓拍" gives 60, and "80" without a
    // bar is used whole. An absent remark leaves the label empty, but an empty one still shows the
    // prefix. A type outside the known ones, such as "4009", gives an empty road class.
    const Case cases[] = {
        {"4001", "60|闯红灯抓拍", "城市道路", "限速：60"},
        {"4002", "80", "城市快速路", "限速：80"},
        {"4003", "120|区间测速起点", "高速公路", "限速：120"},
        {"4009", "40|", "", "限速：40"},
        {std::nullopt, std::nullopt, "", ""},
        {"", "", "", "限速："},
    };
    for (const Case& c : cases) {
        auto cell = CellEtyDigitalPolice::inits();
        ASSERT_NE(cell, nullptr);
        auto camera = std::make_shared<EtyTrafficEyes>();
        camera->trafficEyeName = "人民路测速点";
        camera->trafficEyeType = c.type;
        camera->remark = c.remark;
        cell->setAttachObj(camera);
        EXPECT_EQ(cell->nameLb->text(), "人民路测速点");
        EXPECT_EQ(cell->addressLb->text(), c.roadClass) << c.type.value_or("none");
        EXPECT_EQ(cell->speedLb->text(), c.limit) << c.remark.value_or("none");
    }
}

}  // namespace
