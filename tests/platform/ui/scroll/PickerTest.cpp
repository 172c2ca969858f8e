/*
 * Turns picker wheels by touch and from code, and checks their layout, their selection and what
 * the delegate is told. The fixture puts one picker in a window; show() connects a Shape as data
 * source and delegate and lays the window out, and touches then reach the wheel under the finger.
 * Glides and eased turns move on as the tests advance the main run loop, so a wheel can be looked
 * at halfway. A turn by finger is told once, when the wheel rests, while selectRow and reloads
 * tell nothing.
 */
#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/DatePicker.h"
#include "platform/ui/scroll/PickerView.h"
#include "platform/ui/scroll/PickerViewDataSource.h"
#include "platform/ui/scroll/PickerViewDelegate.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// A data source and delegate of a given shape; rows are titled "component.row", or are 100 x 30 labels
// from a reuse scheme when asked for views. Records every did-select as (row, component).
class Shape : public PickerViewDataSource, public PickerViewDelegate {
public:
    std::vector<int> rows;
    // May be shorter than rows: a component without an entry leaves its width to the picker, as an
    // entry of nullopt does.
    std::vector<std::optional<double>> widths;
    std::optional<double> rowHeight;
    bool customViews = false;
    // Counts labels created, not rows asked for, so reuse shows as a count that stays low.
    int viewsMade = 0;
    std::vector<std::pair<int, int>> selected;

    int numberOfComponentsInPickerView(PickerView&) override { return static_cast<int>(rows.size()); }
    // The index is not checked, so the picker may ask only about components it was told of. After
    // rows shrinks, a test has to reload before anything else.
    int numberOfRowsInComponent(PickerView&, int component) override { return rows[size_t(component)]; }
    std::optional<double> widthForComponent(PickerView&, int component) override {
        return size_t(component) < widths.size() ? widths[size_t(component)] : std::nullopt;
    }
    std::optional<double> rowHeightForComponent(PickerView&, int) override { return rowHeight; }
    std::optional<std::string> titleForRow(PickerView&, int row, int component) override {
        return std::to_string(component) + "." + std::to_string(row);
    }
    std::shared_ptr<View> viewForRow(PickerView&, int row, int, std::shared_ptr<View> reusing) override {
        // Null makes the picker fall back on titleForRow and show the title in a label of its own.
        if (!customViews) return nullptr;
        // The cast gives null both when nothing is offered for reuse and when the offered view is
        // no Label; a new one is made in either case.
        auto label = std::dynamic_pointer_cast<Label>(reusing);
        if (!label) {
            label = std::make_shared<Label>(Rect::make(0, 0, 100, 30));
            ++viewsMade;
        }
        // Set on reused labels too, since they still carry the text of the row they showed before.
        label->setText("view " + std::to_string(row));
        return label;
    }
    void didSelectRow(PickerView&, int row, int component) override { selected.emplace_back(row, component); }
};

constexpr double kPickerTop = 100;  // the picker is 320 x 216 at (0, 100) of the screen
// Half of the picker's 216 points below its top, so 208 on the screen. The selected row is centred
// here.
constexpr double kBandMiddle = kPickerTop + 108;

class PickerTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        picker = std::make_shared<PickerView>(Rect::make(0, kPickerTop, 320, 216));
        window->addSubview(picker);
        // Comes last, so the host is given a window that already holds the picker.
        host = std::make_unique<HeadlessHost>(window);
    }

    void show(Shape& shape) {
        picker->setDataSource(&shape);
        picker->setDelegate(&shape);
        // Wheels and row views are placed by layout, so tests may look at frames and rows as soon
        // as this returns.
        window->layoutIfNeeded();
    }

    // A finger that drags straight up or down, then rests before lifting, so the wheel glides nowhere.
    void dragAndHold(Point from, Point to) {
        // Touches are matched against the views' frames, so pending layout is settled before the
        // finger goes down.
        window->layoutIfNeeded();
        TouchDispatcher& touches = TouchDispatcher::shared();
        constexpr int kSteps = 10;
        touches.touchDown(1, from);
        for (int step = 1; step <= kSteps; ++step) {
            // The clock moves before each touch, so that the moves have times 0.05 seconds apart
            // and the drag has a real speed. All ten take half a second.
            RunLoop::main().advance(0.05);
            const double f = double(step) / kSteps;
            touches.touchMove(1, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            // Lays out after each move so that the rows follow the wheel as it turns.
            window->layoutIfNeeded();
        }
        // The finger stays where it is for 0.3 seconds. Lifting straight after the last move would
        // leave the wheel with speed to glide on.
        RunLoop::main().advance(0.3);
        touches.touchUp(1, to);
    }

    // The offset at which a wheel of 216 points shows `row` of `rowHeight` in the band.
    static double restingOffset(int row, double rowHeight) { return row * rowHeight - (216 - rowHeight) / 2; }

    std::shared_ptr<Window> window;
    std::shared_ptr<PickerView> picker;
    std::unique_ptr<HeadlessHost> host;
};

}  // namespace

// One picker serves all the cases in turn, so each also checks that the picker takes up a new
// shape after the one before was detached.
TEST_F(PickerTest, LaysOutEveryShapeOfDataSource) {
    struct Case {
        const char* name;
        std::vector<int> rows;
        std::vector<std::optional<double>> widths;
        std::optional<double> rowHeight;
        bool customViews;
        std::vector<Rect> columns;  // frames of the component views
        std::vector<int> selected;
        std::vector<int> rowsInSight;  // views in component 0
    };
    // Columns stand 4 points apart and are centred as a group. Three that share 320 points get
    // (320 - 8) / 3 = 104 each, at 0, 108 and 216. Widths of 100 and 150 make 254 with the gap, so
    // they start at (320 - 254) / 2 = 33 and at 137. With rows of 40, row 0 fills 88 to 128 and
    // row 3 starts at 208, still above the lower edge at 216, so four rows are in sight.
    const Case cases[] = {
        {"one wide component as the flat sheet has it",
         {20},
         {300.0},
         40.0,
         false,
         {Rect::make(10, 0, 300, 216)},
         {0},
         {0, 1, 2, 3}},
        {"three components sharing the width, the middle one empty",
         {5, 0, 12},
         {},
         std::nullopt,
         false,
         {Rect::make(0, 0, 104, 216), Rect::make(108, 0, 104, 216), Rect::make(216, 0, 104, 216)},
         {0, -1, 0},
         {0, 1, 2, 3}},
        {"two components of given widths, centred as a group",
         {3, 4},
         {100.0, 150.0},
         50.0,
         false,
         {Rect::make(33, 0, 100, 216), Rect::make(137, 0, 150, 216)},
         {0, 0},
         {0, 1, 2}},
        {"the delegate's views, centred in their rows",
         {8},
         {},
         40.0,
         true,
         {Rect::make(0, 0, 320, 216)},
         {0},
         {0, 1, 2, 3}},
        {"no components", {}, {}, std::nullopt, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape shape;
        shape.rows = c.rows;
        shape.widths = c.widths;
        shape.rowHeight = c.rowHeight;
        shape.customViews = c.customViews;
        show(shape);

        // Stops here on a wrong count, as the loop below asks for the view of every component.
        ASSERT_EQ(picker->numberOfComponents(), int(c.rows.size()));
        for (size_t k = 0; k < c.rows.size(); ++k) {
            const int component = int(k);
            EXPECT_EQ(picker->numberOfRowsInComponent(component), c.rows[k]);
            EXPECT_EQ(picker->componentView(component)->frame(), c.columns[k]);
            // A component without rows has no selection and answers -1.
            EXPECT_EQ(picker->selectedRowInComponent(component), c.selected[k]);
            EXPECT_EQ(picker->rowSizeForComponent(component).height,
                      c.rowHeight.value_or(PickerView::kDefaultRowHeight));
        }
        std::vector<int> inSight;
        // Rows out of sight have no view and give null, so this collects those the wheel really
        // built. Without components there is no rows[0] to read.
        for (int row = 0; row < (c.rows.empty() ? 0 : c.rows[0]); ++row) {
            if (picker->viewForRow(row, 0)) inSight.push_back(row);
        }
        EXPECT_EQ(inSight, c.rowsInSight);

        if (!c.rows.empty() && c.rows[0] > 0) {
            // The selected row sits in the middle band, its view centred there.
            View* first = picker->viewForRow(0, 0);
            // A null target converts to the window's coordinates, in which kBandMiddle is given.
            const Rect onScreen = first->convertRectToView(first->bounds(), nullptr);
            EXPECT_DOUBLE_EQ(onScreen.midY(), kBandMiddle);
            const Rect column = picker->componentView(0)->frame();
            // The column's frame is in the picker's coordinates. The two can be compared because
            // the picker's left edge is at 0.
            EXPECT_DOUBLE_EQ(onScreen.midX(), column.midX());
            if (c.customViews) {
                EXPECT_EQ(onScreen.size, (Size{100, 30}));
                EXPECT_EQ(dynamic_cast<Label*>(first)->text(), "view 0");
                // Nothing has scrolled yet, so there is exactly one label for each row in sight.
                EXPECT_EQ(shape.viewsMade, int(c.rowsInSight.size()));
            } else {
                EXPECT_EQ(dynamic_cast<Label*>(first)->text(), "0.0");
                EXPECT_EQ(onScreen.height(), c.rowHeight.value_or(PickerView::kDefaultRowHeight));
            }

            // Rows out of range are clamped, and nothing is told.
            const int last = c.rows[0] - 1;
            picker->selectRow(99, 0, false);
            EXPECT_EQ(picker->selectedRowInComponent(0), last);
            EXPECT_DOUBLE_EQ(picker->componentView(0)->contentOffset().y,
                             restingOffset(last, picker->rowSizeForComponent(0).height));
            picker->selectRow(-5, 0, false);
            EXPECT_EQ(picker->selectedRowInComponent(0), 0);
            picker->selectRow(1, 42, false);  // no such component
        }
        // A component that does not exist answers -1, 0 or null according to the question, and the
        // call above with component 42 changes nothing.
        EXPECT_EQ(picker->selectedRowInComponent(42), -1);
        EXPECT_EQ(picker->numberOfRowsInComponent(-1), 0);
        EXPECT_EQ(picker->viewForRow(0, 42), nullptr);
        EXPECT_TRUE(shape.selected.empty());
        // The shape ends with this pass of the loop while the picker lives on, so it is detached
        // first. Without a data source the picker has no components.
        picker->setDataSource(nullptr);
        picker->setDelegate(nullptr);
        window->layoutIfNeeded();
        EXPECT_EQ(picker->numberOfComponents(), 0);
    }
}

TEST_F(PickerTest, ReloadKeepsTheSelectionWithinTheNewCounts) {
    Shape shape;
    shape.rows = {20, 6};
    show(shape);
    picker->selectRow(15, 0, false);
    picker->selectRow(4, 1, false);

    shape.rows = {10, 6};
    // Row 15 no longer exists among ten rows, so the selection falls back to the last, 9. The
    // other wheel keeps its row 4.
    picker->reloadComponent(0);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 10);
    EXPECT_EQ(picker->selectedRowInComponent(0), 9);
    EXPECT_EQ(picker->selectedRowInComponent(1), 4);

    shape.rows = {10};
    picker->reloadAllComponents();
    window->layoutIfNeeded();
    EXPECT_EQ(picker->numberOfComponents(), 1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 9);
    // With the second wheel gone, the one left takes the whole width.
    EXPECT_EQ(picker->componentView(0)->frame(), Rect::make(0, 0, 320, 216));
    EXPECT_TRUE(shape.selected.empty());
}

TEST_F(PickerTest, AFingerTurnsAWheelAndItSettlesOnOneRowTellingOnce) {
    struct Case {
        const char* name;
        std::function<void(TouchDriver&)> play;
        int row;
    };
    const Case cases[] = {
        {"a drag held still before lifting rests on the nearest row",
         [this](TouchDriver&) {
             // The finger goes up 90 points, a little over two rows of 40, so row 2 is the
             // nearest.
             dragAndHold({160, 260}, {160, 170});
         },
         2},
        {"a flick glides on and snaps to a row",
         [this](TouchDriver& driver) {
             window->layoutIfNeeded();
             // The finger itself covers 120 points, only three rows; the rest of the way to row 10
             // is the glide.
             driver.drag({160, 300}, {160, 180}, 0.2);
         },
         10},
        {"a drag down past the top springs back to the first row",
         [this](TouchDriver&) {
             // The wheel already stands on its first row, so this drag only pulls it beyond its
             // end. The row does not change, yet the delegate is told once.
             dragAndHold({160, 150}, {160, 300});
         },
         0},
        {"a tap on the row below the band turns the wheel to it",
         [this](TouchDriver& driver) {
             window->layoutIfNeeded();
             // One row height below the middle of the band is the centre of row 1.
             driver.tap({160, kBandMiddle + 40});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape shape;
        shape.rows = {30};
        shape.rowHeight = 40;
        show(shape);
        // The picker is shared by the cases, so the wheel is put back to the top first. This is
        // not told, so the new shape's record stays empty.
        picker->selectRow(0, 0, false);
        ScrollView* wheel = picker->componentView(0);
        TouchDriver driver;

        // Some gestures leave the wheel at rest and others leave it moving, so the checks below
        // ask the wheel which it is.
        c.play(driver);
        // Until the wheel rests, the row selected before stays selected and nothing is told.
        EXPECT_EQ(shape.selected.empty(), wheel->isMoving());
        if (wheel->isMoving()) {
            EXPECT_EQ(picker->selectedRowInComponent(0), 0);
        }
        RunLoop::main().advance(5.0);
        window->layoutIfNeeded();

        EXPECT_FALSE(wheel->isMoving());
        ASSERT_EQ(shape.selected.size(), 1u);
        EXPECT_EQ(shape.selected[0], std::make_pair(c.row, 0));
        EXPECT_EQ(picker->selectedRowInComponent(0), c.row);
        // The offset of row 0 is (40 - 216) / 2 = -88, and each row adds 40: row 2 rests at -8 and
        // row 10 at 312.
        EXPECT_DOUBLE_EQ(wheel->contentOffset().y, restingOffset(c.row, 40));
        View* row = picker->viewForRow(c.row, 0);
        // A row out of sight would give null, so this comes before the view is used.
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ(row->convertRectToView(row->bounds(), nullptr).midY(), kBandMiddle);
    }
}

TEST_F(PickerTest, SelectRowAnimatedEasesOnTheClockWithoutTellingTheDelegate) {
    Shape shape;
    shape.rows = {30};
    shape.rowHeight = 40;
    show(shape);
    ScrollView* wheel = picker->componentView(0);
    const double start = wheel->contentOffset().y;

    picker->selectRow(7, 0, true);
    // Turned from code, the new row counts as selected at once, while the wheel has yet to move.
    // After a finger's turn the selection waits until the wheel rests.
    EXPECT_EQ(picker->selectedRowInComponent(0), 7);
    EXPECT_DOUBLE_EQ(wheel->contentOffset().y, start);
    EXPECT_TRUE(wheel->isMoving());

    RunLoop::main().advance(ScrollView::kAnimatedScrollDuration / 2);
    // Halfway through, the offset must lie strictly between -88 and 192, which a jump to either
    // end would fail.
    EXPECT_GT(wheel->contentOffset().y, start);
    EXPECT_LT(wheel->contentOffset().y, restingOffset(7, 40));

    RunLoop::main().advance(1.0);
    window->layoutIfNeeded();
    EXPECT_FALSE(wheel->isMoving());
    EXPECT_DOUBLE_EQ(wheel->contentOffset().y, restingOffset(7, 40));
    EXPECT_NE(picker->viewForRow(7, 0), nullptr);
    EXPECT_TRUE(shape.selected.empty());
}

TEST_F(PickerTest, DatePickerInDateModeFollowsAWheelInItsTimeZone) {
    const TimeZone zone{-5 * 3600};  // not the device's, so a wrong zone shows
    auto datePicker = std::make_shared<DatePicker>(Rect::make(0, kPickerTop, 320, 216));
    // The date picker takes the same place on the screen, so the fixture's own picker has to make
    // way for it.
    picker->removeFromSuperview();
    window->addSubview(datePicker);
    datePicker->setDatePickerMode(static_cast<DatePickerMode>(1));
    datePicker->setTimeZone(zone);
    int changes = 0;
    datePicker->addTarget(nullptr, ControlEventValueChanged, [&](Control&) { ++changes; });

    datePicker->setDate(Date::fromComponents(2014, 1, 31, 10, 30, 0, zone));
    window->layoutIfNeeded();
    EXPECT_EQ(changes, 0);
    PickerView& wheels = datePicker->pickerView();
    ASSERT_EQ(wheels.numberOfComponents(), 3);
    EXPECT_EQ(wheels.numberOfRowsInComponent(1), 12);
    EXPECT_EQ(wheels.numberOfRowsInComponent(2), 31);
    // Wheel rows count from 0: the year from the first year offered, the month and the day from 1.
    // So January is row 0 and the 31st is row 30.
    const int yearRow = 2014 - DatePicker::kFirstYear;
    EXPECT_EQ(wheels.selectedRowInComponent(0), yearRow);
    EXPECT_EQ(wheels.selectedRowInComponent(1), 0);
    EXPECT_EQ(wheels.selectedRowInComponent(2), 30);
    EXPECT_EQ(dynamic_cast<Label*>(wheels.viewForRow(yearRow, 0))->text(), "2014年");
    EXPECT_EQ(dynamic_cast<Label*>(wheels.viewForRow(0, 1))->text(), "1月");
    EXPECT_EQ(dynamic_cast<Label*>(wheels.viewForRow(30, 2))->text(), "31日");

    // The month wheel (the middle column) one row up: February, whose last day the 31st becomes.
    const double monthX = wheels.componentView(1)->frame().midX();
    // Up by 55 points, which brings the next month nearest to the band.
    dragAndHold({monthX, 260}, {monthX, 205});
    RunLoop::main().advance(5.0);
    window->layoutIfNeeded();

    // The day changes along with the month, but both come as one event.
    EXPECT_EQ(changes, 1);
    // 2014 is no leap year, so the 31st becomes the 28th. The time of day, 10:30, stays as it was.
    EXPECT_EQ(datePicker->date(), Date::fromComponents(2014, 2, 28, 10, 30, 0, zone));
    EXPECT_EQ(formatDate(datePicker->date(), "yyyy-MM-dd HH:mm", zone), "2014-02-28 10:30");
    EXPECT_EQ(wheels.selectedRowInComponent(1), 1);
    EXPECT_EQ(wheels.numberOfRowsInComponent(2), 28);
    EXPECT_EQ(wheels.selectedRowInComponent(2), 27);

    // Moving the wheels from code sends nothing.
    datePicker->setDate(Date::fromComponents(2015, 6, 1, 0, 0, 0, zone), true);
    RunLoop::main().advance(1.0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(wheels.selectedRowInComponent(0), yearRow + 1);
    // June has 30 days, so the day wheel grows again from February's 28 rows.
    EXPECT_EQ(wheels.numberOfRowsInComponent(2), 30);
}
