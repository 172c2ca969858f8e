#include "ui/ViewCategory.h"

#include <utility>

void setTapAction(platform::View& view, platform::TapActionRecognizer::Block block) {
    platform::TapActionRecognizer::setAction(view, std::move(block));
}

void setTapActionDirect(platform::View& view, std::function<void()> block) {
    platform::TapActionRecognizer::setPlainAction(view, std::move(block));
}
