/*
 * Decides how a broadcast's row looks from its text and remark, and measures the text for the
 * row's height.
 */
#include "events/BroadcastRowStyle.h"

#include "events/EventCategoryTags.h"
#include "events/EventRowParts.h"
#include "model/EtyEvent.h"
#include "model/GlobalFunction.h"
#include "platform/ui/text/TextMeasurer.h"

#include <algorithm>

BroadcastRowStyle BroadcastRowStyle::of(const EtyEvent& broadcast) {
    const std::string text = GlobalFunction::getSaveString(broadcast.content);
    const std::string remark = GlobalFunction::trimValueBy(GlobalFunction::getSaveString(broadcast.remark));
    BroadcastRowStyle style;
    style.shownText = EventRowParts::rowText(EventCategoryTags::withoutLeadingTag(text));
    auto category = EventCategoryTags::leadingTag(text);
    // The remark is consulted only when the text carries no tag; if neither names a category, the
    // row is plain and category stays 0.
    if (!category) category = EventCategoryTags::namedByRemark(remark);
    style.flagRow = category.has_value();
    style.category = category.value_or(0);
    return style;
}

double BroadcastRowStyle::textHeight(const std::string& text, double width) {
    const platform::Size size = platform::TextMeasurer::shared().sizeOfText(
        text, platform::Font::systemFont(kFontSize), {width, 20000}, platform::LineBreakMode::TailTruncation);
    // The 20000-point limit leaves room to measure long text, and the cap comes afterwards: 90
    // becomes 53, while 36 stays 36.
    return std::min(size.height, kMostTextHeight);
}
