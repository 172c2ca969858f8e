#pragma once
#include "platform/ui/view/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class GestureRecognizer;
class Image;
class ImageView;
class Label;
}  // namespace platform

class ComTabDelegate;

// A fixed bar of equal-width tabs, each an icon over a short title, with a highlight that slides to the
// selected tab. Tab 0 is selected, and announced to the delegate, before the constructor returns.
class ComTab : public platform::View {
public:
    using Images = std::vector<std::shared_ptr<const platform::Image>>;

    static constexpr double kSlideDuration = 0.23;  // seconds the highlight takes to reach a tab

    // An empty bar without tabs.
    explicit ComTab(platform::Rect frame);
    // One tab per title; a tab without an icon in `imgs` shows none. Without titles the bar stays empty.
    ComTab(platform::Rect frame, const std::vector<std::string>& titles, const Images& imgs,
           ComTabDelegate* delegate = nullptr);
    // The selected tab also swaps its icon for its selected icon and turns its title blue; an empty
    // `selectedImgs` is the same as giving none.
    ComTab(platform::Rect frame, const std::vector<std::string>& titles, const Images& imgs,
           const Images& selectedImgs, ComTabDelegate* delegate);

    // Selecting the selected tab, or an index without a tab, changes nothing and sends nothing.
    void setIndex(std::int64_t index, bool animated, bool raiseEvent);
    // The action of every tab: selects the tapped tab with the slide and the change message.
    void tapClick(platform::GestureRecognizer* recognizer);

    std::int64_t currentIndex() const { return currentIndex_; }  // -1 before the first selection
    std::int64_t tabCount() const { return tabCount_; }
    float tabPerWidth() const { return tabPerWidth_; }

    ComTabDelegate* comTabDelegate() const { return comTabDelegate_; }  // not owned
    void setComTabDelegate(ComTabDelegate* delegate) { comTabDelegate_ = delegate; }

    platform::ImageView* imgFocusView() const { return imgFocusView_.get(); }
    const std::vector<std::shared_ptr<platform::ImageView>>& imgVlisg() const { return imgVlisg_; }
    const Images& imgVSelectedlisg() const { return imgVSelectedlisg_; }  // empty without selected icons
    const Images& imgVNormallisg() const { return imgVNormallisg_; }      // empty without selected icons
    platform::ImageView* currentImgView() const { return currentImgView_; }
    platform::Label* currentLabelView() const { return currentLabelView_; }
    const std::vector<std::shared_ptr<platform::Label>>& titleLabelList() const { return titleLabelList_; }

private:
    void addTab(size_t index, const std::string& title, std::shared_ptr<const platform::Image> icon);
    void showSelectedLook(std::int64_t index);
    platform::Rect highlightFrame(std::int64_t index) const;

    std::shared_ptr<platform::ImageView> imgFocusView_;
    std::int64_t tabCount_ = 0;
    float tabPerWidth_ = 0;
    std::int64_t currentIndex_ = -1;
    ComTabDelegate* comTabDelegate_ = nullptr;
    std::vector<std::shared_ptr<platform::ImageView>> imgVlisg_;
    Images imgVSelectedlisg_;
    Images imgVNormallisg_;
    platform::ImageView* currentImgView_ = nullptr;
    platform::Label* currentLabelView_ = nullptr;
    std::vector<std::shared_ptr<platform::Label>> titleLabelList_;
};
