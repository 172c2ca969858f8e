#pragma once
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// A multi-line label in a vertical scroll view: text taller than the view scrolls under the finger,
// shorter text can be centred vertically.
class ZelScrollLabel : public platform::View {
public:
    explicit ZelScrollLabel(platform::Rect frame, bool adjustCenter = false);

    void setText(std::string text);
    const std::string& getText() const;
    void setFrame(platform::Rect frame) override;
    void setIsShowScrollLine(bool shown);
    platform::Label& contentLabel() const { return *mycontentLabel; }
    platform::ScrollView& scrollView() const { return *backScroll; }
    void adjustFrame();

private:
    std::shared_ptr<platform::ScrollView> backScroll;
    std::shared_ptr<platform::Label> mycontentLabel;
    bool adjustCenter = false;
};
