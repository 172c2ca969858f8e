#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class Image;
class Label;
}  // namespace platform

// One button of the home grid: a picture over a short title; a tap runs the enter action.
class HomeBtnItemView : public platform::View {
public:
    static constexpr const char* kClassName = "HomeBtnItemView";
    static constexpr double kWidth = 76;
    static constexpr double kHeight = 84;

    HomeBtnItemView();
    static std::shared_ptr<HomeBtnItemView> initViewWithImg(std::shared_ptr<const platform::Image> image,
                                                            const std::string& title);
    void setEnterActionBlock(std::function<void()> block) { enterActionBlock_ = std::move(block); }

    std::shared_ptr<platform::Button> btn;
    std::shared_ptr<platform::Label> lb;

private:
    std::function<void()> enterActionBlock_;
};
