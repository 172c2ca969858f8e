#pragma once
#include <memory>
#include <string>

namespace platform {
class Label;
class ScrollView;
class View;
}  // namespace platform

// A page of text that scrolls: the information screens lay their fixed texts out with it.
class InfoTextPage {
public:
    static constexpr double kMargin = 15;

    // A scroll view filling `parent`, holding the text sized to fit and 10 points from the top.
    InfoTextPage(platform::View& parent, const std::string& text);

    std::shared_ptr<platform::ScrollView> scroll;
    std::shared_ptr<platform::Label> label;

    // Sizes the label to its text and the scroll view's content to the label.
    static void fit(platform::ScrollView& scroll, platform::Label& label);
};
