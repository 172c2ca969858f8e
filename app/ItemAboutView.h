#pragma once
#include "platform/ui/view/Color.h"
#include "ui/CommonView.h"

#include <memory>

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// The about screen ("关于我们"): the version, the update date and a text about the service, in two
// bordered boxes on a scrolling page.
class ItemAboutView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemAboutView";
    static constexpr const char* kUpdateTime = "2015.04.28";

    static std::shared_ptr<ItemAboutView> initView();
    void proccessBorder(platform::View& box) const;
    // The text box flashes its scroll bar where its text runs on below it.
    void viewDidAppear(bool animated) override;

    std::shared_ptr<platform::ScrollView> backSC;
    std::shared_ptr<platform::View> mainView;
    std::shared_ptr<platform::View> topV, midV;
    std::shared_ptr<platform::ScrollView> sc;
    std::shared_ptr<platform::Label> lbContent;
    std::shared_ptr<platform::View> lineV1, lineV2, lineV3;
    std::shared_ptr<platform::Label> lbVerson;
    std::shared_ptr<platform::Label> lbUpdateTime;
    platform::Color lineColor;

private:
    void initUIAndEvents();
    void placeContent();
};
