#pragma once
#include "ui/CommonView.h"

#include <memory>

namespace platform {
class Image;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform
class EtyEvent;

// "事件详情": an event's remark, its time as the server wrote it, its whole text and its picture below
// the text. It is opened from the picture of a list row.
class ItemEventDetailView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemEventDetailView";

    static std::shared_ptr<ItemEventDetailView> initViewWithEvent(std::shared_ptr<EtyEvent> event);

    std::shared_ptr<platform::ScrollView> outScroll;  // holds the parts, for texts longer than a screen
    std::shared_ptr<platform::Label> lbTitle;
    std::shared_ptr<platform::Label> lbtime;
    std::shared_ptr<platform::Label> lbContent;
    std::shared_ptr<platform::ImageView> imgV;
    std::shared_ptr<EtyEvent> attachObj;

private:
    void fillEvent();
    void confiContentImage(std::shared_ptr<const platform::Image> image);
};
