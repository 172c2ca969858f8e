/*
 * Drives the bottom sheets that let a user choose a text or a date, and the flat wheel one of them
 * contains. A test builds a sheet, sets its blocks, shows it, lets the host settle, turns the
 * wheel by tapping a row and then taps confirm or cancel. The blocks write to a log or a list, so
 * the tests see both what was chosen and how many times a block ran. Waiting after the wheel is
 * tapped matters, because a confirm takes the row the wheel has stopped at.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/scroll/DatePicker.h"
#include "platform/ui/scroll/PickerView.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/support/ViewSearch.h"
#include "tests/ui/WidgetTest.h"
#include "ui/ZelDateSelectSheet.h"
#include "ui/ZelFlatPicker.h"
#include "ui/ZelFlatSelectActionSheet.h"
#include "ui/ZelSelectActionSheet.h"

#include <string>
#include <vector>

using namespace platform;
using testsupport::centreOnScreen;

namespace {

const std::vector<std::string> kPlateTypes = {"小型汽车", "大型汽车", "挂车", "教练汽车", "警用汽车"};

// The middle of the row `rows` below the selection band of a wheel's component.
Point rowBelowTheBand(const PickerView& wheel, int component, int rows) {
    const ScrollView* column = wheel.componentView(component);
    const Point middle = centreOnScreen(*column);
    // Row heights come from the wheel itself, so the point stays right for wheels with different
    // rows. With rows = 1 it is the centre of the next row.
    return {middle.x, middle.y + rows * wheel.rowSizeForComponent(component).height};
}

class ChoiceSheetsTest : public testsupport::WidgetTest {
protected:
    std::vector<std::string> log;
};

// A wheel of as many components as asked, three rows each.
class Columns : public PickerViewDataSource {
public:
    // The count is fixed for the life of the source; a case with another count makes another
    // source.
    explicit Columns(int count) : count_(count) {}
    int numberOfComponentsInPickerView(PickerView&) override { return count_; }
    int numberOfRowsInComponent(PickerView&, int) override { return 3; }

private:
    int count_;
};

}  // namespace

TEST_F(ChoiceSheetsTest, FlatSheetConfirmsTheRowTheWheelStopsAt) {
    auto sheet = ZelFlatSelectActionSheet::withSelectedObj(kPlateTypes, "挂车", "选择号牌种类");
    // Indices start at 0, and 挂车 is the third entry.
    EXPECT_EQ(sheet->initIndex(), 2);
    sheet->setConfirmSelect([this](const std::string& chosen) { log.push_back("confirm " + chosen); });
    sheet->setCancelBlock([this] { log.push_back("cancel"); });
    sheet->showShape();
    sheet->showInView(*page);
    host->settle();
    EXPECT_TRUE(sheet->beenShow());
    // The sheet is 224 high and rests on the bottom of a 568 screen, so its top is at 344.
    EXPECT_EQ(sheet->containerView()->frame(), Rect::make(0, 568 - 224, 320, 224));
    EXPECT_EQ(sheet->innderPickView().selectedRowInComponent(0), 2);
    shotIfAsked("ZelFlatSelectActionSheet-568");

    // The wheel starts at row 2, so one row below the band is row 3, 教练汽车.
    host->tap(rowBelowTheBand(sheet->innderPickView(), 0, 1));
    host->wait(1);  // the wheel turns on its own clock
    EXPECT_TRUE(log.empty()) << "turning the wheel chooses nothing yet";
    // 22 below the sheet's top at 344, near its right edge.
    host->tap({288, 568 - 224 + 22});  // confirm
    host->settle();
    EXPECT_EQ(log, std::vector<std::string>{"confirm 教练汽车"});
    EXPECT_FALSE(sheet->containerView()->superview());
}

TEST_F(ChoiceSheetsTest, FlatSheetCancelTellsTheCallerButTheDimmedAreaDoesNot) {
    struct Case {
        Point tap;
        std::vector<std::string> expected;
    };
    // The first tap hits cancel near the sheet's left edge. The second, at y 100, is above the
    // sheet's top at 344 and so in the dimmed area: it closes the sheet and runs neither block.
    const Case cases[] = {{{32, 568 - 224 + 22}, {"cancel"}}, {{160, 100}, {}}};
    for (const auto& [tap, expected] : cases) {
        log.clear();
        std::weak_ptr<ZelFlatSelectActionSheet> weak;
        {
            // The test's own reference ends with this block. The sheet must live on while it is
            // shown, or the taps below would find nothing, and must be released once it has
            // closed; the weak pointer checks the latter.
            auto sheet = ZelFlatSelectActionSheet::withSelectedObj(kPlateTypes, "无此类型", "选择");
            EXPECT_EQ(sheet->initIndex(), 0) << "an element the list lacks starts at the first row";
            sheet->setConfirmSelect(
                [this](const std::string& chosen) { log.push_back("confirm " + chosen); });
            sheet->setCancelBlock([this] { log.push_back("cancel"); });
            sheet->showShape();
            sheet->showInView(*window);
            weak = sheet;
        }
        host->settle();
        host->tap(tap);
        host->settle();
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(weak.expired());
    }
}

TEST_F(ChoiceSheetsTest, FlatSheetLooksFinishedOnAShortScreen) {
    makeScreen(480);
    auto sheet = std::make_shared<ZelFlatSelectActionSheet>(std::vector<std::string>{"岭", "京", "沪", "粤"},
                                                            0, "选择");
    sheet->showShape();
    sheet->showInView(*page);
    host->settle();
    EXPECT_EQ(sheet->containerView()->frame().maxY(), 480);
    shotIfAsked("ZelFlatSelectActionSheet-480");
    sheet->hide();
    host->settle();
}

TEST_F(ChoiceSheetsTest, FlatWheelKeepsOneBarAndOneSeparatorBetweenEachTwoComponents) {
    struct Case {
        int components;
        std::vector<double> separatorsX;
    };
    // Separators stand on the borders between components: a width of 300 in three parts gives 100
    // and 200, and a single component has no border.
    const Case cases[] = {{1, {}}, {3, {100, 200}}};
    for (const auto& [components, separatorsX] : cases) {
        Columns columns(components);
        auto wheel = std::make_shared<ZelFlatPicker>(Rect::make(10, 100, 300, 180));
        wheel->setDataSource(&columns);
        page->addSubview(wheel);
        View* bar = nullptr;
        for (int pass = 0; pass < 3; ++pass) {
            // Layout runs repeatedly on purpose. A layout that added new views without reusing or
            // removing the earlier ones would pass once and fail by the third round.
            wheel->setNeedsLayout();
            window->layoutIfNeeded();
            if (pass == 0) bar = wheel->selectionBarView();
        }
        EXPECT_EQ(wheel->selectionBarView(), bar) << "made once";
        ASSERT_TRUE(bar);
        // The bar is 40 high and centred in the wheel's 180: (180 - 40) / 2 = 70. A radius of 20,
        // half its height, rounds the ends fully.
        EXPECT_EQ(bar->frame(), Rect::make(0, 70, 300, 40));
        EXPECT_DOUBLE_EQ(bar->layer().cornerRadius(), 20);
        std::vector<double> xs;
        for (const auto& separator : wheel->columnSeparators()) {
            EXPECT_EQ(separator->superview(), wheel.get());
            xs.push_back(separator->frame().minX());
        }
        EXPECT_EQ(xs, separatorsX) << components;
        size_t separatorsInWheel = 0;
        // Counts the one-point-wide views actually in the wheel, since a separator left over from
        // an earlier layout could be missing from columnSeparators() and still be on screen.
        for (const auto& view : wheel->subviews()) separatorsInWheel += view->frame().width() == 1;
        EXPECT_EQ(separatorsInWheel, separatorsX.size()) << "the last layout's only";
        // The page also holds the wheel. It has to go before the next case, and before columns,
        // whose address it was given, leaves scope.
        wheel->removeFromSuperview();
    }
}

TEST_F(ChoiceSheetsTest, FlatWheelCentresItsInnerViewOnTheBarWithTheOffset) {
    auto wheel = std::make_shared<ZelFlatPicker>(Rect::make(0, 100, 320, 180));
    auto mark = std::make_shared<View>(Rect::make(0, 0, 20, 10));
    // Set before the first layout, when the bar may not have its place yet; the layout below puts
    // the mark into it.
    wheel->setSectionBarInnerView(mark);
    page->addSubview(wheel);
    window->layoutIfNeeded();
    EXPECT_EQ(mark->superview(), wheel->selectionBarView());
    // The frame is in the bar's coordinates: a mark 10 high has its top at 15 in a bar 40 high.
    EXPECT_EQ(mark->frame(), Rect::make(140, 15, 20, 10));
    wheel->setSectionBarInnerViewOffset(30);
    // The offset shifts x alone, 140 + 30 = 170, and takes effect without another layout.
    EXPECT_EQ(mark->frame(), Rect::make(170, 15, 20, 10));
}

TEST_F(ChoiceSheetsTest, ListActionSheetHandsBackTheRowOrTellsOfTheCancel) {
    for (const bool confirm : {true, false}) {
        log.clear();
        auto sheet = ZelSelectActionSheet::withSelectedObj(kPlateTypes, "大型汽车", "选择号牌种类");
        sheet->setConfirmSelect([this](const std::string& chosen) { log.push_back("confirm " + chosen); });
        sheet->setCancelBlock([this] { log.push_back("cancel"); });
        sheet->showShape();
        ASSERT_TRUE(sheet->showInView(page.get()));
        host->settle();
        EXPECT_EQ(sheet->innderPickView().selectedRowInComponent(0), 1);
        if (confirm) shotIfAsked("ZelSelectActionSheet");
        // From row 1, two rows down is row 3. The wheel is turned in the cancel round too, to show
        // that cancelling hands no row back.
        host->tap(rowBelowTheBand(sheet->innderPickView(), 0, 2));
        host->wait(1);
        const View& bar = sheet->toolBar();
        // The tool bar's first subview is cancel and its third is confirm, so this depends on the
        // order of its subviews.
        host->tap(confirm ? centreOnScreen(*bar.subviews()[2]) : centreOnScreen(*bar.subviews()[0]));
        host->settle();
        EXPECT_EQ(log, std::vector<std::string>{confirm ? "confirm 教练汽车" : "cancel"});
        EXPECT_FALSE(sheet->isVisible());
    }
}

TEST_F(ChoiceSheetsTest, DateSheetConfirmsTheDateOnTheWheel) {
    // A sheet made without a date starts at the run loop's current date, so this has to be read
    // before the host lets time pass.
    const Date start = RunLoop::main().currentDate();
    auto sheet = std::make_shared<ZelDateSelectSheet>("选择日期");
    std::vector<Date> chosen;
    sheet->setConfirmSelect([&](Date date) { chosen.push_back(date); });
    ASSERT_TRUE(sheet->showInView(page.get()));
    host->settle();
    EXPECT_EQ(sheet->innerPicker().datePickerMode(), DatePickerMode::Date);
    EXPECT_EQ(sheet->innerPicker().date(), start);
    shotIfAsked("ZelDateSelectSheet");
    host->tap(rowBelowTheBand(sheet->innerPicker().pickerView(), 2, 1));  // the day wheel
    host->wait(1);
    host->tap(centreOnScreen(*sheet->toolBar().subviews()[2]));
    host->settle();
    ASSERT_EQ(chosen.size(), 1u);
    // Turning the day wheel one row keeps the time of day, so the dates differ by exactly one day
    // in seconds.
    EXPECT_DOUBLE_EQ(chosen[0].timeIntervalSince(start), 24 * 3600);

    auto timeSheet = std::make_shared<ZelDateSelectSheet>(0, "选择时间", start);
    EXPECT_EQ(timeSheet->innerPicker().datePickerMode(), DatePickerMode::Time);
    // A type the sheet does not know, here 42, falls back to choosing a date, while 0 above
    // chooses a time.
    auto oddSheet = std::make_shared<ZelDateSelectSheet>(42, "选择", start);
    EXPECT_EQ(oddSheet->innerPicker().datePickerMode(), DatePickerMode::Date);
}
