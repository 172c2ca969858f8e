/*
 * Holds the broadcast list to one table of rows, checked at two levels. The first test hands each
 * row's text and remark straight to BroadcastRowStyle::of; the second serves the same rows as one
 * server answer, opens the hub and reads the cells the list builds from it. Sharing the table
 * keeps the style rule and the drawn row to the same expectations. The second test uses a row's
 * place in the table as its index in the list, so the served order has to be the table's order.
 */
#include "events/BroadcastRowStyle.h"
#include "events/ItemEventBroadCastView.h"
#include "events/NewEventBroadViewCell.h"
#include "events/NewEventBroadViewCell2.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "tests/events/EventScreenTest.h"

using platform::Json;

namespace {

constexpr const char* kLongText =
    "人民路近建设路路口车多缓行，据路面监测，该路段早高峰车流量较平日明显增加，预计拥堵将持续三十分钟以上，"
    "请过往车辆提前规划出行路线，注意保持车距，服从现场交通警察指挥。";

// One line of the 15-point system font; three would pass the cap of 53 points.
constexpr double kOneLine = 18;
constexpr double kCapped = 53;

// One broadcast row as the list shows it: the text, the remark, and what the row shows.
struct RowCase {
    Json content;
    Json remark;
    bool flagRow;
    const char* shown;
    const char* icon;  // "" on a plain row
    double textHeight;
};
// A known tag at the front of the text picks the icon and is cut from what is shown, even against
// the remark: "【畅通路段】…" with the remark "突发事件" still gets newEventBroadFlag1. Without a tag the
// remark decides, and white space around it does not count, as in " 突发事件\n". An unknown tag such
// as "【施工占道】" stays in the text and leaves a plain row.
const RowCase kRows[] = {
    {Json("【缓慢路段】建设路车多缓行"), Json(""), true, "建设路车多缓行", "newEventBroadFlag2", kOneLine},
    {Json("人民路车流平稳"), Json("畅通路段"), true, "人民路车流平稳", "newEventBroadFlag1", kOneLine},
    {Json("【畅通路段】人民路车流平稳"), Json("突发事件"), true, "人民路车流平稳", "newEventBroadFlag1",
     kOneLine},
    {Json("【突发事件】滨江路追尾"), Json::null(), true, "滨江路追尾", "newEventBroadFlag3", kOneLine},
    {Json("解放路车辆排队"), Json(" 突发事件\n"), true, "解放路车辆排队", "newEventBroadFlag3", kOneLine},
    {Json("解放路车辆排队"), Json("交通广播"), false, "解放路车辆排队", "", kOneLine},
    {Json("解放路车辆排队"), Json::null(), false, "解放路车辆排队", "", kOneLine},
    {Json("【施工占道】解放路施工"), Json(""), false, "【施工占道】解放路施工", "", kOneLine},
    {Json::null(), Json("缓慢路段"), true, "", "newEventBroadFlag2", 0},
    {Json(kLongText), Json("缓慢路段"), true, kLongText, "newEventBroadFlag2", kCapped},
    {Json(kLongText), Json(), false, kLongText, "", kCapped},
};

Json broadcastRow(const RowCase& row) {
    return Json::object({{"messagebody", row.content},
                         {"remark", row.remark},
                         {"occtime", "2014-12-12 08:00:00"},
                         {"imagepath", Json("")}});
}

class BroadcastRowsTest : public eventstest::EventScreenTest {};

TEST_F(BroadcastRowsTest, TheTagDecidesOverTheRemarkAndATextWithoutEitherMakesAPlainRow) {
    for (const RowCase& row : kRows) {
        EtyEvent broadcast;
        broadcast.content = row.content;
        broadcast.remark = row.remark;
        const BroadcastRowStyle style = BroadcastRowStyle::of(broadcast);
        EXPECT_EQ(style.flagRow, row.flagRow) << row.content.dump() << row.remark.dump();
        EXPECT_EQ(style.shownText, row.shown) << row.content.dump();
        // The icon name is asked for on flag rows alone; a plain row's "" is a placeholder, not an
        // expected name.
        if (row.flagRow) {
            EXPECT_EQ(style.flagImageName(), row.icon) << row.content.dump();
        }
    }
}

TEST_F(BroadcastRowsTest, TheListShowsEachRowWithItsIconAndItsTextAsHighAsItsLinesUpToFiftyThreePoints) {
    Json rows = Json::array();
    for (const RowCase& row : kRows) rows.push(broadcastRow(row));
    server().handle("message/fetchRealTraff", [rows](const sampleserver::Request&) {
        return sampleserver::Answer::okPaged(rows, Json(0));
    });
    auto hub = openHub();
    ASSERT_NE(hub, nullptr);
    auto page = hub->getSubBroadCastV();
    ASSERT_EQ(page->currentActualEventList.size(), std::size(kRows));
    auto& table = tableOf(*page);
    for (int index = 0; index < int(std::size(kRows)); ++index) {
        const RowCase& row = kRows[index];
        // A row takes about a fifth of the list, so the later cases start below the screen. Each
        // one is scrolled into view and laid out before its cell and frame are read.
        table.scrollToRowAtIndexPath({0, index}, platform::TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        platform::TableViewCell* cell = table.cellForRowAtIndexPath({0, index});
        ASSERT_NE(cell, nullptr) << index;
        EXPECT_TRUE(cell->clipsToBounds()) << index;
        platform::Label* text = nullptr;
        // The class of the cell is what tells the two kinds of row apart; typeImgV is read from
        // the flag cell only.
        if (auto* flag = dynamic_cast<NewEventBroadViewCell*>(cell)) {
            EXPECT_TRUE(row.flagRow) << index;
            EXPECT_EQ(flag->typeImgV->image(), platform::imageNamed(row.icon)) << index;
            text = flag->contentLb.get();
        } else {
            auto* plain = dynamic_cast<NewEventBroadViewCell2*>(cell);
            ASSERT_NE(plain, nullptr) << index;
            EXPECT_FALSE(row.flagRow) << index;
            text = plain->contentLb.get();
        }
        EXPECT_EQ(text->text(), row.shown) << index;
        EXPECT_EQ(text->frame().height(), row.textHeight) << index;
    }
    // On a tall screen a broadcast row is a fifth of the list.
    EXPECT_DOUBLE_EQ(page->cellHei, page->tbV->bounds().height() / 5);
}

}  // namespace
