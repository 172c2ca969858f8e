#pragma once
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// The terms of service as one label in a scroll view.
class TermView : public platform::View {
public:
    static constexpr const char* kClassName = "TermView";

    static std::shared_ptr<TermView> initView();
    void awakeFromNib() override;
    platform::Label* innerLabel() const { return lbContent.get(); }

    std::shared_ptr<platform::ScrollView> outScroll;
    std::shared_ptr<platform::Label> lbContent;
};
