/*
 * Builds a white view with one centred grey label over its whole bounds. The 320 by 200 size is
 * only a start: NearbyListPage::presentView gives the notice its list's height.
 */
#include "ui/ListNotice.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/view/View.h"
#include "ui/Palette.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace ListNotice {

std::shared_ptr<View> make(const std::string& text) {
    auto notice = std::make_shared<View>(Rect::make(0, 0, 320, 200));
    notice->setBackgroundColor(Palette::white());
    auto label = std::make_shared<Label>(notice->bounds());
    label->setText(text);
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(Palette::hint());
    label->setFont(Font::systemFont(15));
    // Meant for that later resizing, since the label's frame was copied from the starting bounds.
    setFullAdjust(*label);
    notice->addSubview(label);
    return notice;
}

}  // namespace ListNotice
