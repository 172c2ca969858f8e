#include "events/EventRowParts.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace EventRowParts {

std::shared_ptr<Label> label(Rect frame, Font font, Color colour) {
    auto made = std::make_shared<Label>(frame);
    made->setFont(font);
    made->setTextColor(colour);
    made->setBackgroundColor(Color::clear());
    return made;
}

std::shared_ptr<Label> timeLabel(double x, double rowHeight) {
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

void addBottomLine(View& row, double rowHeight) {
    auto line = std::make_shared<View>(Rect::make(0, rowHeight - 1, row.bounds().width(), 1));
    line->setBackgroundColor(Color{0.86, 0.88, 0.90, 1});
    line->setAutoresizingMask(AutoresizingFlexibleTopMargin | AutoresizingFlexibleWidth);
    row.addSubview(line);
}

}  // namespace EventRowParts
