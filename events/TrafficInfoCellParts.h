#pragma once
#include "platform/core/Json.h"
#include "platform/ui/view/Geometry.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform

// The parts the traffic-information rows share: the message text in the 16-point system font, which the
// lists measure to unfold a row, and a picture framed by a grey hairline.
namespace TrafficInfoCellParts {

constexpr double kContentFontSize = 16;
constexpr double kFoldedContentHeight = 40;  // two lines

// The text's height in the content font within the width (unbounded lines, tail truncation).
double textHeight(const std::string& text, double width);

std::shared_ptr<platform::Label> contentLabel(platform::Rect frame);
std::shared_ptr<platform::Label> titleLabel(platform::Rect frame);
// A time at the right of its frame.
std::shared_ptr<platform::Label> timeLabel(platform::Rect frame);
// The frame behind a picture: clear inside, a grey border 1 point wide with square corners.
std::shared_ptr<platform::View> pictureFrame(platform::Rect frame);
// A picture one point inside its frame.
std::shared_ptr<platform::ImageView> framedPicture(platform::Rect frame);

// The label shows the text (null as empty) at the given height.
void showText(platform::Label& label, const platform::Json& text, double height);

}  // namespace TrafficInfoCellParts
