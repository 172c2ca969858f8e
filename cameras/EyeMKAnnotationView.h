#pragma once
#include "platform/services/map/AnnotationView.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
class ImageView;
class Label;
}  // namespace platform

// The marker of an enforcement camera: its icon standing with its bottom middle on the point, and the
// speed-limit text written on the icon.
class EyeMKAnnotationView : public platform::AnnotationView {
public:
    static constexpr double kTextLift = 4;

    EyeMKAnnotationView(std::shared_ptr<platform::Annotation> annotation,
                        std::shared_ptr<const platform::Image> img);
    static std::shared_ptr<EyeMKAnnotationView> initwithImg(std::shared_ptr<platform::Annotation> annotation,
                                                            std::shared_ptr<const platform::Image> img,
                                                            const std::optional<std::string>& text,
                                                            platform::Rect frame);
    void initElementWithText(const std::optional<std::string>& text);

    const std::shared_ptr<const platform::Image>& myImg() const { return myImg_; }
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }

private:
    std::shared_ptr<const platform::Image> myImg_;
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> textLabel_;
};
