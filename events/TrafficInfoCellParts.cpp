/*
 * Makes the labels and picture frames that traffic rows are assembled from, and measures text as
 * the content label draws it. textHeight() and contentLabel() must keep the same font and
 * line-break mode, or unfolded rows would not fit their text.
 */
#include "events/TrafficInfoCellParts.h"

#include "events/EventRowParts.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/text/TextMeasurer.h"

using namespace platform;

namespace TrafficInfoCellParts {

double textHeight(const std::string& text, double width) {
    return TextMeasurer::shared()
        .sizeOfText(text, Font::systemFont(kContentFontSize), {width, 20000}, LineBreakMode::TailTruncation)
        .height;
}

std::shared_ptr<Label> contentLabel(Rect frame) {
    auto label = EventRowParts::label(frame, Font::systemFont(kContentFontSize), EventRowParts::kInk);
    // Zero sets no line limit, so the label's height alone decides how much shows: about two lines
    // at the folded 40 points, the whole text at its measured height.
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::TailTruncation);
    return label;
}

std::shared_ptr<Label> titleLabel(Rect frame) {
    return EventRowParts::label(frame, Font::boldSystemFont(14), EventRowParts::kAccent);
}

std::shared_ptr<Label> timeLabel(Rect frame) {
    auto label = EventRowParts::label(frame, Font::systemFont(12), EventRowParts::kMuted);
    label->setTextAlignment(TextAlignment::Right);
    return label;
}

std::shared_ptr<View> pictureFrame(Rect frame) {
    auto back = std::make_shared<View>(frame);
    GlobalFunction::proccessLayerBorder(*back, Color::clear(), Color{0.6, 0.6, 0.6, 1}, 1.0, 0);
    return back;
}

std::shared_ptr<ImageView> framedPicture(Rect frame) {
    // A frame of 80 by 60 gives a picture of 78 by 58, which leaves a border line free all round.
    auto picture = EventRowParts::picture(frame.insetBy(1, 1));
    picture->setAutoresizingMask(AutoresizingNone);
    return picture;
}

void showText(Label& label, const Json& text, double height) {
    GlobalFunction::giveValueToLabel(label, text);
    Rect frame = label.frame();
    frame.size.height = height;
    label.setFrame(frame);
}

}  // namespace TrafficInfoCellParts
