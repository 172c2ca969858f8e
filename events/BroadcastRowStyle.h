#pragma once
#include <string>

class EtyEvent;

// How a broadcast shows in its list. A text that begins with a category tag, or a remark that names a
// category, makes a flag row: the text without its tag beside the category's icon, the tag deciding
// over the remark. Any other broadcast is a plain row with its text. Either shows as much of the text
// as a row takes (EventRowParts::rowText). A missing or null text or remark counts as empty.
struct BroadcastRowStyle {
    static constexpr double kFontSize = 15;
    static constexpr double kFlagTextWidth = 240;
    static constexpr double kPlainTextWidth = 290;
    static constexpr double kMostTextHeight = 53;

    static BroadcastRowStyle of(const EtyEvent& broadcast);

    // The text's height in the row's font within the width, at most kMostTextHeight.
    static double textHeight(const std::string& text, double width);

    std::string shownText;
    bool flagRow = false;
    int category = 0;  // 1 to 3 on a flag row
    std::string flagImageName() const { return "newEventBroadFlag" + std::to_string(category); }
};
