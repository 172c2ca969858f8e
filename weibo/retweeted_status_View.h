#pragma once
#include "platform/ui/view/View.h"
#include "ui/ImageUrlLoader.h"

#include <memory>

namespace platform {
class ImageView;
class Json;
class Label;
}  // namespace platform

// The box of a forwarded post inside a timeline row: "name: text" and the forwarded picture.
class retweeted_status_View : public platform::View {
public:
    static constexpr const char* kClassName = "retweeted_status_View";
    static constexpr double kLayoutHeight = 285;
    static constexpr double kPhotoLayoutTop = 200;

    static std::shared_ptr<retweeted_status_View> initView();
    void setUI();
    // The look of a forwarded post's box, here and on the detail screen.
    static void styleBox(platform::View& box);
    // Fills the box with the forwarded post and sizes it to fit; its height.
    double showForwarded(const platform::Json& retweeted);

    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::ImageView> photo;

private:
    ImageUrlLoader photoLoader_;
};
