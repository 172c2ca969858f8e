#pragma once
#include "platform/ui/controls/Label.h"

#include <memory>

// A label over a clear background in the given font, colour and alignment.
inline std::shared_ptr<platform::Label> clearLabel(platform::Rect frame, platform::Font font,
                                                   platform::Color colour,
                                                   platform::TextAlignment alignment) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(platform::Color::clear());
    return label;
}
