#pragma once
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class GestureRecognizer;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform

// The strip of text tabs that ComTab2 and ComTab3 share: a horizontally scrolling area in which
// `maxItemCount` tabs fill the visible width, a marker that slides to the selected title, optional side
// panels with edge shadows, and edge indicators. The two classes differ only in their looks (a table of
// images and colours per style) and in the delegate they tell.
class ScrollingTabStrip : public platform::View, public platform::ScrollViewDelegate {
public:
    using TapIndxClick = std::function<void(std::int64_t index)>;

    static constexpr double kSlideDuration = 0.23;  // seconds for the marker and the title colours
    static constexpr double kIndicatorWidth = 10;

    ~ScrollingTabStrip() override;

    // Selecting the selected tab, or an index without a tab, changes nothing and sends nothing.
    void setIndex(std::int64_t index, bool animated, bool raiseEvent);
    // The same with the slide; screens use it to follow a pager without echoing the change back.
    void setSelectedIndex(std::int64_t index, bool raiseEvent) { setIndex(index, true, raiseEvent); }
    // The action of every tab: runs tapIndxClick (also for the selected tab), then selects the tab.
    void tapClick(platform::GestureRecognizer* recognizer);

    void scrollViewDidScroll(platform::ScrollView&) override;
    // Shows each edge shadow exactly while more tabs lie beyond its edge.
    void updateOverFlow2();
    // The same for the edge indicators; the strip never runs it itself.
    void updateOverflow();

    std::int64_t currentIndex() const { return currentIndex_; }  // -1 before the first selection
    platform::Label* currentSelected() const { return currentSelected_; }
    bool autoScrollTop() const { return autoScrollTop_; }
    // Keeps the selected tab scrolled into view.
    void setAutoScrollTop(bool on) { autoScrollTop_ = on; }
    const TapIndxClick& tapIndxClick() const { return tapIndxClick_; }
    void setTapIndxClick(TapIndxClick block) { tapIndxClick_ = std::move(block); }

    // The parts, for the screens that arrange around them.
    platform::ImageView* imgFocusView() const { return imgFocusView_.get(); }
    std::int64_t tabCount() const { return tabCount_; }
    float tabPerWidth() const { return tabPerWidth_; }
    std::int64_t maxItemCount() const { return maxItemCount_; }
    platform::ScrollView* topScroll() const { return topScroll_.get(); }
    platform::ImageView* imgScrollIndicatorLeft() const { return imgScrollIndicatorLeft_.get(); }
    platform::ImageView* imgScrollIndicatorRight() const { return imgScrollIndicatorRight_.get(); }
    const std::vector<std::shared_ptr<platform::Label>>& titleLabels() const { return titleLabels_; }
    // Side panels and shadows exist only when the strip was asked for them.
    platform::ImageView* back2Left() const { return back2Left_.get(); }
    platform::ImageView* back2Right() const { return back2Right_.get(); }
    platform::View* vLeftShadow() const { return vLeftShadow_.get(); }
    platform::View* vRightShadow() const { return vRightShadow_.get(); }
    bool needUpdateShadow() const { return needUpdateShadow_; }
    int myStyle() const { return myStyle_; }
    float margin2() const { return look_.margin2; }

protected:
    // How one class draws one style.
    struct Look {
        platform::Color stripBackground;
        const char* backgroundImage;
        const char* markerImage;
        platform::Color scrollBackground;
        platform::Color backgroundImageFill;
        platform::Color titleColor;  // an unselected title
        platform::Color selectedTitleColor;
        float margin2;  // how far the marker sits below the top, with markerGap
        float markerGap;
    };
    // The parts the constructor of a class passes on; maxItemCount below 1 counts as 1, a style other
    // than 1 as 0.
    struct Options {
        std::int64_t maxItemCount;
        int style;
        bool needUpdatePos;
        float leftShadowMargin;
        float rightShadowMargin;
    };

    explicit ScrollingTabStrip(platform::Rect frame) : View(frame) {}
    static int usableStyle(int style) { return style == 1 ? 1 : 0; }

    // Builds the strip in `look`, selecting tab 0 with the change message before the shadows go on. A
    // class calls it from its own constructor, once its delegate is in place. Without titles the strip
    // has no tabs and selects nothing.
    void build(const Look& look, const std::vector<std::string>& titles, const Options& options);
    // Tells the class's delegate.
    virtual void selectedChanged(std::int64_t index) = 0;

private:
    void addBackground(float left, float right);
    void addScrollArea(float left, float right);
    void addTitle(size_t index, const std::string& title);
    void addShadows(float left, float right);
    void moveMarker(std::int64_t index, bool animated);
    void keepInView(std::int64_t index, std::int64_t old);
    static void animateTitleColour(platform::Label& label, platform::Color colour);

    Look look_{};
    std::shared_ptr<platform::ImageView> imgFocusView_;
    std::int64_t tabCount_ = 0;
    float tabPerWidth_ = 0;
    std::int64_t currentIndex_ = -1;
    std::int64_t maxItemCount_ = 1;
    std::shared_ptr<platform::ScrollView> topScroll_;
    std::shared_ptr<platform::ImageView> imgScrollIndicatorLeft_;
    std::shared_ptr<platform::ImageView> imgScrollIndicatorRight_;
    std::vector<std::shared_ptr<platform::Label>> titleLabels_;
    std::shared_ptr<platform::ImageView> back2Left_;
    std::shared_ptr<platform::ImageView> back2Right_;
    std::shared_ptr<platform::View> vLeftShadow_;
    std::shared_ptr<platform::View> vRightShadow_;
    bool needUpdateShadow_ = false;
    int myStyle_ = 0;
    bool autoScrollTop_ = false;
    platform::Label* currentSelected_ = nullptr;
    TapIndxClick tapIndxClick_;
};
