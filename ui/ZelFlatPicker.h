#pragma once
#include "platform/ui/scroll/PickerView.h"

#include <memory>
#include <vector>

// A plain white wheel: the picker's own selection lines give way to a rounded grey bar across the
// middle, which can carry a view of its own, and thin fading lines part the components.
class ZelFlatPicker : public platform::PickerView {
public:
    explicit ZelFlatPicker(platform::Rect frame = {});

    double selectionBarWidth() const { return selectionBarWidth_; }
    void setSelectionBarWidth(double width) { selectionBarWidth_ = width; }
    double selectionBarHeight() const { return selectionBarHeight_; }
    void setSelectionBarHeight(double height) { selectionBarHeight_ = height; }
    // A view centred on the bar, shifted right by the offset; placed at once when the bar exists.
    platform::View* sectionBarInnerView() const { return sectionBarInnerView_.get(); }
    void setSectionBarInnerView(std::shared_ptr<platform::View> view);
    double sectionBarInnerViewOffset() const { return sectionBarInnerViewOffset_; }
    void setSectionBarInnerViewOffset(double offset);
    // The bar, made by the first layout; null before.
    platform::View* selectionBarView() const { return vNewSection_.get(); }
    const std::vector<std::shared_ptr<platform::View>>& columnSeparators() const { return splitsColBarList_; }

    void layoutSubviews() override;

private:
    void placeSelectionBar();
    void placeInnerView();
    void placeColumnSeparators();

    std::shared_ptr<platform::View> vNewSection_;
    std::vector<std::shared_ptr<platform::View>> splitsColBarList_;
    double sectionBarInnerViewOffset_ = 0;
    double selectionBarWidth_ = 300;
    double selectionBarHeight_ = 40;
    std::shared_ptr<platform::View> sectionBarInnerView_;
};
