/*
 * Makes the labels and images of event rows in a common look and assembles them into a cell.
 * `timeLabel` and `picture` build on `label` and `icon` and add how they follow a change of the
 * row's height. Give `timeLabel` and `fillRow` the same `rowHeight`, since both place things from
 * the bottom edge.
 */
#include "events/EventRowParts.h"

#include "platform/core/Text.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableViewCell.h"

using namespace platform;

namespace EventRowParts {

std::shared_ptr<Label> label(Rect frame, Font font, Color colour) {
    auto made = std::make_shared<Label>(frame);
    made->setFont(font);
    made->setTextColor(colour);
    made->setBackgroundColor(Color::clear());
    return made;
}

std::string rowText(std::string_view text) {
    // A character takes at most four bytes, so no more of a long text than that need be read.
    constexpr std::size_t kMostBytes = 4 * kRowTextCharacters;
    // A character cut at the byte limit lies past the slice's end: Chinese characters take three
    // bytes each, so four bytes per character wanted always reach further than needed.
    return utf16Slice(text.substr(0, kMostBytes), 0, kRowTextCharacters);
}

std::shared_ptr<Label> timeLabel(double x, double rowHeight) {
    // In a row 80 points high the label spans 58 to 74; the flexible top margin keeps those 6
    // points below it when the row grows.
    auto made = label(Rect::make(x, rowHeight - 22, 160, 16), Font::systemFont(12), kMuted);
    made->setAutoresizingMask(AutoresizingFlexibleTopMargin);
    return made;
}

std::shared_ptr<ImageView> icon(Rect frame) {
    auto made = std::make_shared<ImageView>(frame);
    made->setContentMode(ContentMode::ScaleAspectFit);
    return made;
}

std::shared_ptr<ImageView> picture(Rect frame) {
    auto made = icon(frame);
    made->setAutoresizingMask(AutoresizingFlexibleHeight);
    made->setClipsToBounds(true);
    return made;
}

void fillRow(TableViewCell& row, std::initializer_list<std::shared_ptr<View>> parts, double rowHeight) {
    row.setFrame(Rect::make(0, 0, 320, rowHeight));
    row.setSelectionStyle(TableViewCellSelectionStyle::Gray);
    View& content = row.contentView();
    // Sized before the parts go in, because their autoresizing works from the size at that time
    // and the line below takes its width from it.
    content.setFrame(row.bounds());
    for (const auto& part : parts) content.addSubview(part);
    auto line = std::make_shared<View>(Rect::make(0, rowHeight - 1, content.bounds().width(), 1));
    line->setBackgroundColor(Color{0.86, 0.88, 0.90, 1});
    line->setAutoresizingMask(AutoresizingFlexibleTopMargin | AutoresizingFlexibleWidth);
    content.addSubview(line);
}

}  // namespace EventRowParts
