#pragma once
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {

// The bubble a map shows above a selected annotation: a white rounded box with a pointer at its bottom
// middle, around a content view that keeps its own size. The map's standard content is the annotation's
// title and subtitle between the accessory views; an app may give any content view of its own.
class CalloutView : public View {
public:
    static constexpr double kPadding = 8;  // between the bubble's edge and the content
    static constexpr double kPointerHeight = 10;
    static constexpr double kPointerHalfWidth = 9;
    static constexpr double kCornerRadius = 8;
    static constexpr double kMaximumTextWidth = 220;

    // A callout around any content view.
    explicit CalloutView(std::shared_ptr<View> contentView);
    // The standard callout: the title in bold over the subtitle, with the accessories either side.
    static std::shared_ptr<CalloutView> standard(const std::string& title, const std::string& subtitle,
                                                 std::shared_ptr<View> leftAccessory,
                                                 std::shared_ptr<View> rightAccessory);

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Sizes the bubble around the content as it is now and puts the content inside.
    void fitToContent();
    // The tip of the pointer, in the callout's bounds coordinates.
    Point pointerTip() const;

    // The bubble and its pointer.
    void drawContent(cairo_t* context) const override;

private:
    std::shared_ptr<View> contentView_;
};

}  // namespace platform
