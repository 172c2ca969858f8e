#pragma once
#include <array>

// Where the map's first-visit tip rings the map screen's controls and names them, in points on a screen
// of the given height, and the card it shows in the middle: the artwork draws from these and the tests
// look at the drawn tip there.
namespace artwork::maptip {

struct Hint {
    double x, y;  // the control's centre on the screen
    const char* caption;
    double captionX, captionY;  // the caption's centre
};

// The card in the screen's middle that names the screen and says a tap anywhere starts it.
inline constexpr double kCardWidth = 220;
inline constexpr double kCardHeight = 100;
inline constexpr double kCardRadius = 12;

constexpr std::array<Hint, 5> hints(double screenHeight) {
    const double content = 64;  // status and navigation bars
    const double bottomRow = content + screenHeight - 64 - 18 - 20;
    return {{
        {296, content + 30, "点击展开地址搜索", 200, content + 30},
        {290, content + 80, "实时路况开关", 214, content + 80},
        {40, bottomRow, "图层：监控、情报板、事件等", 126, bottomRow - 76},
        {90, bottomRow, "定位到我的位置", 104, bottomRow - 40},
        {290, bottomRow - 48, "放大 / 缩小", 216, bottomRow - 48},
    }};
}

}  // namespace artwork::maptip
