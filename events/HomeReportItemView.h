#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One report-type tile of the traffic report form: a picture over its title, darkened while selected.
class HomeReportItemView : public platform::View {
public:
    static constexpr const char* kClassName = "HomeReportItemView";
    static constexpr double kSelectedOverlayAlpha = 0.5;

    static std::shared_ptr<HomeReportItemView> initWithTitle(const std::string& title,
                                                             const std::string& imgName);

    // The title on up to two lines, left-aligned in a smaller font.
    void confiTwoLineState();
    void confiSelectState(bool selected);

    std::shared_ptr<platform::View> imgVContainer;
    std::shared_ptr<platform::ImageView> imgV;
    std::shared_ptr<platform::Label> lbTitle;
    std::shared_ptr<platform::View> blackOverLayView;
    bool isSelect = false;
    std::function<void()> selectTapAction;
    std::string attachTitle;

    using platform::View::View;
};
