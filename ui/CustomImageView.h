#pragma once
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A numbered picture slot: while empty, a dark badge with its number covers it. It carries two tags its
// owner stores with the picture, and runs a block when tapped (once its owner turns its touches on).
class CustomImageView : public platform::ImageView {
public:
    CustomImageView(platform::Rect frame, std::int64_t number);

    // Builds the badge for the number and marks the slot empty.
    void setNumberLabel(std::int64_t number);
    // Hides the badge (a picture is in) or shows it again (empty).
    void setBackHidden(bool hidden);
    void contentViewClick();

    bool isEmpty() const { return isEmpty_; }
    void setIsEmpty(bool empty) { isEmpty_ = empty; }
    const std::string& imageID() const { return imageID_; }
    void setImageID(std::string id) { imageID_ = std::move(id); }
    const std::string& imageName() const { return imageName_; }
    void setImageName(std::string name) { imageName_ = std::move(name); }
    void setClickBlock(std::function<void()> block) { ClickBlock_ = std::move(block); }

    platform::View* backView() const { return BackView_.get(); }
    platform::Label* numberLabel() const { return lbNumber_.get(); }

private:
    std::shared_ptr<platform::View> BackView_;
    std::shared_ptr<platform::Label> lbNumber_;
    bool isEmpty_ = true;
    std::string imageID_;
    std::string imageName_;
    std::function<void()> ClickBlock_;
};
