/*
 * Checks a question box built from a message and one or two button titles: its measured layout,
 * its button blocks and its life on screen. Layout tests read frames from a box that is in no
 * window. Touch tests put one in the fixture's window and tap button centres, where index 0 of
 * buttonsIn is cancel and index 1 is confirm. Answers given through ask land in one vector in
 * order, so a single comparison shows which block ran and how often. The last test renders whole
 * screens and samples pixels from the saved pictures.
 */
#include "ui/QueryPopView.h"

#include "platform/core/Files.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/PopUpFixture.h"
#include "ui/CustomizedAlertAnimation.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using testsupport::centreOnScreen;

namespace {

constexpr const char* kOneLine = "确定要清除图片缓存吗？";

class QueryPopViewTest : public testsupport::PopUpTest {
protected:
    // Shown the way the app asks its questions: 20 points above the middle, taps beside it ignored, and
    // each button starting the fade-out before it acts.
    std::shared_ptr<CustomizedAlertAnimation> ask(const std::shared_ptr<QueryPopView>& pop) {
        const auto presenter = CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(pop);
        // Each block holds its own shared pointer to the presenter, so a test may drop the one ask
        // returns. The fixture is captured as a plain pointer and has to outlive the blocks.
        pop->setCancelClick([presenter, this] {
            presenter->dismissAlertAnimation();
            answers.push_back("cancel");
        });
        pop->setConfirmClick([presenter, this] {
            presenter->dismissAlertAnimation();
            answers.push_back("confirm");
        });
        presenter->showAlertWithParentView(*window, -20, true);
        return presenter;
    }

    // A settings page under the question, so the shot shows the box over a real screen.
    void fillScreen() {
        window->setBackgroundColor(Color::fromRGBA255(240, 244, 250));
        auto bar = std::make_shared<ImageView>(imageNamed("NaviBar3"));
        bar->setFrame(Rect::make(0, 20, 320, 44));
        window->addSubview(bar);
        auto title = std::make_shared<Label>(Rect::make(0, 20, 320, 44));
        title->setText("系统设置");
        title->setTextAlignment(TextAlignment::Center);
        title->setTextColor({1, 1, 1, 1});
        title->setBackgroundColor(Color::clear());
        window->addSubview(title);
        const char* rows[] = {"消息推送", "清除图片缓存", "意见反馈", "帮助", "关于我们"};
        // Rows are 44 points high and step by 45, so the window's background shows through as a
        // one-point line between them.
        double y = 80;
        for (const char* row : rows) {
            auto label = std::make_shared<Label>(Rect::make(0, y, 320, 44));
            label->setText(std::string("    ") + row);
            label->setBackgroundColor({1, 1, 1, 1});
            window->addSubview(label);
            y += 45;
        }
    }

    // Pictures go to the folder named in QUERY_POP_SHOTS when it is set, where they can be kept
    // and looked at, and otherwise under home().
    std::filesystem::path shotPath(const std::string& name) const {
        const char* folder = std::getenv("QUERY_POP_SHOTS");
        return (folder ? std::filesystem::path(folder) : home()) / name;
    }

    std::vector<std::string> answers;
};

}  // namespace

TEST_F(QueryPopViewTest, OneLineMessageMakesABoxAbout108PointsHighWithButtons20PointsBelowTheText) {
    const auto two = QueryPopView::initViewWithContent(kOneLine, "确定", "取消");
    const double h = two->lbContent().frame().height();
    EXPECT_NEAR(h, 23, 1.5);
    EXPECT_NEAR(two->frame().height(), 108, 1.5);
    // 85 is 20 above the text, 20 below it and 45 for the buttons; a text 23 points high gives
    // 108. The text height depends on the font, so it gets a tolerance, while the sums built on it
    // must be exact.
    EXPECT_DOUBLE_EQ(two->frame().height(), h + 85);
    EXPECT_DOUBLE_EQ(two->frame().width(), 280);
    EXPECT_DOUBLE_EQ(two->lbContent().frame().minY(), 20);
    EXPECT_DOUBLE_EQ(two->lbContent().frame().midX(), 140);

    const auto twoButtons = buttonsIn(*two);
    ASSERT_EQ(twoButtons.size(), 2u);
    EXPECT_EQ(twoButtons[0]->frame(), Rect::make(0, h + 40, 140, 45));
    EXPECT_EQ(twoButtons[1]->frame(), Rect::make(140, h + 40, 140, 45));
    EXPECT_EQ(twoButtons[0]->currentTitle(), "取消");
    EXPECT_EQ(twoButtons[1]->currentTitle(), "确定");
    EXPECT_EQ(twoButtons[0]->autoresizingMask(), 12u);
    EXPECT_EQ(twoButtons[1]->autoresizingMask(), 9u);

    // Without a cancel title the confirm button takes the full 280 points, and the height stays
    // that of the two-button box.
    const auto one = QueryPopView::initViewWithContent(kOneLine, "确定");
    const auto oneButton = buttonsIn(*one);
    ASSERT_EQ(oneButton.size(), 1u);
    EXPECT_EQ(oneButton[0]->frame(), Rect::make(0, h + 40, 280, 45));
    EXPECT_DOUBLE_EQ(one->frame().height(), two->frame().height());
}

TEST_F(QueryPopViewTest, LongMessageWrapsWithinTheBoxAndTheBoxGrows) {
    const auto pop = QueryPopView::initViewWithContent(
        "检测到新版本，新版本增加了路况图和电子警察的离线数据，建议在无线网络下更新，是否现在更新？",
        "马上更新", "稍后再说");
    const Rect text = pop->lbContent().frame();
    // The box is 280 wide, so 240 leaves the text a 20-point margin on each side.
    EXPECT_LE(text.width(), 240);
    EXPECT_GT(text.height(), 60);  // three lines or more
    EXPECT_DOUBLE_EQ(pop->frame().height(), text.height() + 85);
    for (const auto* button : buttonsIn(*pop)) EXPECT_DOUBLE_EQ(button->frame().minY(), text.maxY() + 20);
}

TEST_F(QueryPopViewTest, ButtonsRunTheirBlocksAndTheBoxStaysUntilDismissed) {
    const auto pop = QueryPopView::initViewWithContent(kOneLine, "确定", "取消");
    pop->leftClick();
    pop->rightClick();  // nothing set: nothing runs
    int cancels = 0;
    int confirms = 0;
    pop->setCancelClick([&] { ++cancels; });
    pop->setConfirmClick([&] { ++confirms; });
    window->addSubview(pop);
    // No presenter is involved here, so nothing takes the box down between taps and the second tap
    // on confirm counts again.
    host->tap(centreOnScreen(*buttonsIn(*pop)[0]));
    host->tap(centreOnScreen(*buttonsIn(*pop)[1]));
    host->tap(centreOnScreen(*buttonsIn(*pop)[1]));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(pop->superview(), window.get());
}

TEST_F(QueryPopViewTest, ShownTwentyPointsAboveTheMiddleAndAnsweredOnce) {
    const auto pop = QueryPopView::initViewWithContent(kOneLine, "确定", "取消");
    const auto presenter = ask(pop);
    ASSERT_TRUE(host->settle());
    EXPECT_DOUBLE_EQ(pop->frame().minX(), 20);
    // A box 108 high on a 568 screen starts at -20 + 460 * 0.5 = 210. Both sides are cut to float,
    // so differences beyond float precision do not fail the test.
    EXPECT_FLOAT_EQ(float(pop->frame().minY()), float(-20 + (568 - pop->frame().height()) * 0.5));
    host->tap({160, 40});  // beside the box: the app's questions ban it
    ASSERT_TRUE(host->settle());
    ASSERT_EQ(pop->superview(), window.get());

    // Taken while the box is still in the window, because the same point is tapped again after the
    // box has left it.
    const Point confirm = centreOnScreen(*buttonsIn(*pop)[1]);
    host->tap(confirm);
    host->tap(confirm);  // during the fade-out
    ASSERT_TRUE(host->settle());
    host->tap(confirm);  // the box has gone
    EXPECT_EQ(answers, (std::vector<std::string>{"confirm"}));
    EXPECT_EQ(pop->superview(), nullptr);
    // Goes straight to the view, past any touch handling; the local pointer keeps the box alive
    // after it leaves the window. The cancel block was set, yet it must add nothing once the
    // question is answered.
    pop->leftClick();  // a late answer from code
    EXPECT_EQ(answers, (std::vector<std::string>{"confirm"}));
}

TEST_F(QueryPopViewTest, SecondFingerLiftingOnTheOtherButtonAfterTheAnswerDoesNothing) {
    const auto pop = QueryPopView::initViewWithContent(kOneLine, "确定", "取消");
    ask(pop);
    ASSERT_TRUE(host->settle());
    auto& fingers = TouchDispatcher::shared();
    const Point cancel = centreOnScreen(*buttonsIn(*pop)[0]);
    const Point confirm = centreOnScreen(*buttonsIn(*pop)[1]);
    // The touches have to overlap, so the dispatcher is driven directly: both fingers go down
    // before either lifts. Finger 2 answers with confirm, and finger 1 lifts on cancel 0.05
    // seconds later.
    ASSERT_TRUE(fingers.touchDown(1, cancel));
    ASSERT_TRUE(fingers.touchDown(2, confirm));
    RunLoop::main().advance(0.05);
    fingers.touchUp(2, confirm);
    RunLoop::main().advance(0.05);
    fingers.touchUp(1, cancel);
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(answers, (std::vector<std::string>{"confirm"}));
}

TEST_F(QueryPopViewTest, ButtonBackgroundsArePlainOnePixelColours) {
    const auto white = QueryPopView::imageValueByColor({1, 1, 1, 1});
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width(), 1);
    EXPECT_EQ(white->height(), 1);
    EXPECT_EQ(white->pixel(0, 0), 0xffffffffu);
    // Pixels hold alpha in the top byte, then red. 0.9 * 255 = 229.5 rounds to 230, which is 0xe6;
    // in the next check half alpha gives 0x80, and red is scaled by it to 0x80 as well.
    EXPECT_EQ(QueryPopView::imageValueByColor(Color::white(0.9, 1))->pixel(0, 0), 0xffe6e6e6u);
    EXPECT_EQ(QueryPopView::imageValueByColor({1, 0, 0, 0.5})->pixel(0, 0), 0x80800000u);  // premultiplied
}

TEST_F(QueryPopViewTest, LooksFinishedOverAScreenOnBothScreenSizes) {
    for (const double screenHeight : {568.0, 480.0}) {
        // Builds a new window and host, so it has to come before fillScreen, and the second pass
        // starts without the first one's box.
        useScreenHeight(screenHeight);
        fillScreen();
        const auto pop = QueryPopView::initViewWithContent(kOneLine, "确定", "取消");
        ask(pop);
        ASSERT_TRUE(host->settle());
        const auto path = shotPath("query_pop_" + std::to_string(int(screenHeight)) + ".png");
        ASSERT_TRUE(host->shot(path));
        const auto bytes = testsupport::readTestFile(path);
        ASSERT_TRUE(bytes);
        const auto shot = Image::decode(*bytes);
        ASSERT_NE(shot, nullptr);
        const auto scale = HeadlessHost::kShotScale;
        // Turns a point on the screen into a pixel of the picture; at a scale of 2, for instance,
        // {24, 216} would read pixel (48, 432).
        const auto at = [&](Point point) { return shot->pixel(int(point.x * scale), int(point.y * scale)); };
        const Rect box = pop->frame();
        // Six points down is inside the panel but above the text, which starts at 20.
        EXPECT_EQ(at({box.minX() + 4, box.minY() + 6}), 0xffffffffu);  // the white panel
        const std::uint32_t dimmed = at({10, box.maxY() + 30});        // the page under the overlay
        // The page's blue is 250 or more before dimming, so a value under 0x80 means the overlay
        // takes away about half the light or more.
        EXPECT_LT(dimmed & 0xff, 0x80u);
        // 45 points above the bottom is the top edge of the buttons, and 70 is the middle of the
        // 140-point cancel button.
        const std::uint32_t divider = at({box.minX() + 70, box.maxY() - 45});
        EXPECT_EQ(divider & 0xff, 0xccu);  // the grey line over the buttons
    }
}
