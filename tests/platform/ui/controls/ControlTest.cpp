/*
 * Plays touches on a button inside a panel and checks which control events fire, how the button's
 * state follows the finger and which title, image and colour each state shows. The fixture
 * registers one logging action for each of five events, and the panel logs the raw touches that
 * reach it, so a test can tell who received a touch. Whole gestures come from the touch driver;
 * the dispatcher is used directly where the state between two touches matters. The last test
 * renders a title and measures its ink.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// From the leftmost to the rightmost column with a pixel that is not white.
int inkWidth(const Image& shot) {
    // The two edges start beyond the opposite sides, so the first inked pixel replaces both. Ink
    // from column 20 to 43 gives 24. A blank shot 200 wide gives -1 - 200 + 1 = -200, which the
    // last line turns into 0.
    int left = shot.width();
    int right = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // Even a faint edge pixel of a glyph counts as ink, since only pure white is skipped.
            if (shot.pixel(x, y) == 0xFFFFFFFF) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return std::max(right - left + 1, 0);
}

// Keeps the raw touches that reach it.
class RecordingView : public View {
public:
    using View::View;
    Strings log;
    void touchesBegan(const TouchSet&) override { log.push_back("began"); }
    void touchesEnded(const TouchSet&) override { log.push_back("ended"); }
};

// A panel (0, 100, 320, 200) holding a button (100, 50, 120, 40): the button's centre is (160, 170) on
// the screen. Every action logs its event.
class ControlTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        // The base fixture is prepared before any view is made.
        AppTest::SetUp();
        window = std::make_shared<Window>();
        panel = std::make_shared<RecordingView>(Rect::make(0, 100, 320, 200));
        button = std::make_shared<Button>(Rect::make(100, 50, 120, 40));
        window->addSubview(panel);
        panel->addSubview(button);
        window->makeKeyAndVisible();
        const std::pair<unsigned, const char*> events[] = {{ControlEventTouchDown, "down"},
                                                           {ControlEventTouchUpInside, "up-inside"},
                                                           {ControlEventTouchUpOutside, "up-outside"},
                                                           {ControlEventTouchCancel, "cancel"},
                                                           {ControlEventValueChanged, "value"}};
        for (auto [event, name] : events) {
            // The fixture is the target under which these actions are stored, so a test can remove
            // them by passing the same pointer. Each event has its own action, because an action
            // is not told which event called it.
            button->addTarget(this, event,
                              [this, name = std::string(name)](Control&) { log.push_back(name); });
        }
    }

    // Across 100 + 60, down 100 + 50 + 20.
    const Point centre{160, 170};
    std::shared_ptr<Window> window;
    std::shared_ptr<RecordingView> panel;
    std::shared_ptr<Button> button;
    Strings log;
    TouchDriver driver;
};

}  // namespace

TEST_F(ControlTest, TouchUpInsideFiresOnlyWhenTheFingerLiftsInside) {
    struct Case {
        const char* name;
        std::function<void(TouchDriver&, Point)> play;
        Strings expected;
    };
    const Case cases[] = {
        {"tap", [](TouchDriver& d, Point p) { d.tap(p); }, {"down", "up-inside"}},
        {"long hold", [](TouchDriver& d, Point p) { d.longPress(p, 3); }, {"down", "up-inside"}},
        {"a finger's width outside still counts",
         [](TouchDriver& d, Point p) {
             // The button reaches 60 to the right of its centre, so the finger lifts 30 points
             // outside the edge and still counts as inside.
             d.drag(p, {p.x + 90, p.y}, 0.3);
         },
         {"down", "up-inside"}},
        {"dragged far off",
         [](TouchDriver& d, Point p) {
             // The bottom edge is 20 below the centre, so this ends 180 points past it, too far to
             // count.
             d.drag(p, {p.x, p.y + 200}, 0.3);
         },
         {"down", "up-outside"}},
        {"beside the button",
         [](TouchDriver& d, Point) {
             // On the panel, 80 points left of the button. The touch does not begin on the button,
             // so no event fires.
             d.tap({20, 170});
         },
         {}},
    };
    for (const auto& c : cases) {
        log.clear();
        c.play(driver, centre);
        EXPECT_EQ(log, c.expected) << c.name;
        // However the gesture ended, no highlight may be left behind for the next case.
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST_F(ControlTest, AButtonIsHighlightedWhileTheFingerIsDownInside) {
    auto& dispatcher = TouchDispatcher::shared();
    // The dispatcher is driven step by step, since the checks lie between touching down and
    // letting go.
    dispatcher.touchDown(1, centre);
    EXPECT_EQ(log, Strings{"down"}) << "touch-down fires at once";
    EXPECT_TRUE(button->isTracking());
    EXPECT_EQ(button->state(), unsigned(ControlStateHighlighted));
    // Moving far off removes the highlight but does not end the tracking: returning to the centre
    // lights the button again, with no second "down" in the log.
    dispatcher.touchMove(1, {centre.x, centre.y + 200});
    EXPECT_FALSE(button->isHighlighted());
    dispatcher.touchMove(1, centre);
    EXPECT_TRUE(button->isHighlighted());
    dispatcher.touchCancel(1);
    // A cancelled touch ends with "cancel" alone and neither of the up events, although the finger
    // was inside.
    EXPECT_EQ(log, (Strings{"down", "cancel"}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ControlTest, ADisabledButtonIgnoresTouchesAndPassesThemOn) {
    button->setEnabled(false);
    driver.tap(centre);
    EXPECT_EQ(log, Strings{});
    // The touch goes to the panel behind the button instead of being lost.
    EXPECT_EQ(panel->log, (Strings{"began", "ended"}));
    EXPECT_EQ(button->state(), unsigned(ControlStateDisabled));

    button->setEnabled(true);
    panel->log.clear();
    driver.tap(centre);
    EXPECT_EQ(log, (Strings{"down", "up-inside"}));
    // Once enabled, the button takes the touch for itself and the panel sees none of it.
    EXPECT_EQ(panel->log, Strings{});
}

TEST_F(ControlTest, AButtonKeepsItsOwnTapsFromATapRecogniserAroundIt) {
    int panelTaps = 0;
    panel->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++panelTaps; }));
    driver.tap(centre);
    EXPECT_EQ(log, (Strings{"down", "up-inside"}));
    // The recogniser's view contains the button, yet a tap that the button handles must not count
    // for both.
    EXPECT_EQ(panelTaps, 0);
    // Shows that the recogniser does work on the bare panel, so the zero above is the button's
    // doing.
    driver.tap({20, 170});
    EXPECT_EQ(panelTaps, 1);
    button->setEnabled(false);
    driver.tap(centre);
    EXPECT_EQ(panelTaps, 2) << "a disabled button does not claim the tap";
}

TEST_F(ControlTest, ActionsRunForTheirEventsUntilRemoved) {
    button->sendActionsForControlEvents(ControlEventValueChanged);
    EXPECT_EQ(log, Strings{"value"});
    int other = 0;
    // One action serves two events through a combined mask. The address of the counter is only the
    // key for removing it later.
    button->addTarget(&other, ControlEventTouchUpInside | ControlEventValueChanged,
                      [&](Control&) { ++other; });
    // Value-changed is left out of the mask, so that action of the fixture survives and is heard
    // again at the end.
    button->removeTarget(this, ControlEventTouchDown | ControlEventTouchUpInside);
    log.clear();
    driver.tap(centre);
    EXPECT_EQ(log, Strings{}) << "ours were removed";
    EXPECT_EQ(other, 1);
    // Without a mask, the target is removed from all its events.
    button->removeTarget(&other);
    button->sendActionsForControlEvents(ControlEventValueChanged);
    EXPECT_EQ(log, Strings{"value"});
    EXPECT_EQ(other, 1);
}

TEST_F(ControlTest, AButtonShowsTheValuesOfItsStateFallingBackToNormal) {
    // Three separate images, so comparing pointers tells which one the button chose.
    const auto normal = Image::blank(1, 1);
    const auto pressed = Image::blank(2, 2);
    const auto chosen = Image::blank(3, 3);
    button->setBackgroundImage(normal);
    button->setBackgroundImage(pressed, ControlStateHighlighted);
    // No normal image is set, so currentImage() is null in the states that are not selected.
    button->setImage(chosen, ControlStateSelected);
    button->setTitle("关注");
    button->setTitle("已关注", ControlStateSelected);
    button->setTitleColor(Color::white(0.05, 1), ControlStateNormal);

    struct Case {
        bool highlighted;
        bool selected;
        bool enabled;
        std::shared_ptr<Image> background;
        std::shared_ptr<Image> image;
        const char* title;
    };
    // The fourth case sets both flags. The selected title and image win, and the background is the
    // normal one rather than the pressed one, since no background was given for selected. The
    // colour is set only for normal and must show in every case.
    const Case cases[] = {
        {false, false, true, normal, nullptr, "关注"},
        {true, false, true, pressed, nullptr, "关注"},
        {false, true, true, normal, chosen, "已关注"},
        {true, true, true, normal, chosen, "已关注"},  // pressing a selected button keeps its selected look
        {false, false, false, normal, nullptr, "关注"},
    };
    for (const auto& c : cases) {
        button->setHighlighted(c.highlighted);
        button->setSelected(c.selected);
        button->setEnabled(c.enabled);
        EXPECT_EQ(button->currentBackgroundImage(), c.background) << button->state();
        EXPECT_EQ(button->currentImage(), c.image) << button->state();
        EXPECT_EQ(button->currentTitle(), c.title) << button->state();
        EXPECT_EQ(button->currentTitleColor(), Color::white(0.05, 1)) << button->state();
    }
    // Setting null takes the state's own value away, so asking for it falls back to normal.
    button->setBackgroundImage(nullptr, ControlStateHighlighted);
    EXPECT_EQ(button->backgroundImage(ControlStateHighlighted), normal);
    // The title colour of a button that was never given one is opaque white.
    EXPECT_EQ(Button().titleColor(ControlStateNormal), (Color{1, 1, 1, 1}));
}

TEST(ButtonTitle, IsSetInTheButtonsFont) {
    for (const Font font : {Font::systemFont(12), Font::boldSystemFont(30)}) {
        Button button(Rect::make(0, 0, 200, 60));
        // Black on white, so that inkWidth() sees the title and nothing else of the button.
        button.setBackgroundColor({1, 1, 1, 1});
        button.setTitle("交通");
        button.setTitleColor({0, 0, 0, 1});
        button.setTitleFont(font);
        // At scale 1 a pixel is a point, so columns of ink can be compared with the measured
        // width.
        const auto shot = Renderer::snapshot(button, 1);
        ASSERT_TRUE(shot);
        const double measured = TextMeasurer::shared().sizeOfText("交通", font, {200, 60}).width;
        // Ink rarely fills the measured width exactly, so a fifth either way is allowed: 60
        // measured accepts 48 to 72. The two point sizes lie too far apart for a title in the
        // wrong one to pass.
        EXPECT_NEAR(inkWidth(*shot), measured, measured / 5) << font.pointSize;
    }
}
