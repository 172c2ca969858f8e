#pragma once
#include "ui/ScrollingTabStrip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A ScrollingTabStrip that tells a delegate of its own protocol. `Strip` is the class itself: it gives its
// looks by style (`kLooks`) and the message its delegate receives (`tell`). Tab 0 is selected, and
// announced to the delegate, before the constructor returns.
template <class Strip, class Delegate>
class TabStripWithDelegate : public ScrollingTabStrip {
public:
    // With side panels (needUpdatePos), the left and right margins hold fixed panels with edge shadows
    // that show while more tabs lie beyond that edge.
    TabStripWithDelegate(platform::Rect frame, const std::vector<std::string>& titles, Delegate* delegate,
                         std::int64_t maxItemCount = 4, int style = 0, bool needUpdatePos = false,
                         float leftShadowMargin = 0, float vithRightShadowMargin = 0)
        : ScrollingTabStrip(frame), comTabDelegate_(delegate) {
        build(Strip::kLooks[usableStyle(style)], titles,
              {maxItemCount, style, needUpdatePos, leftShadowMargin, vithRightShadowMargin});
    }
    // Four tabs visible, in the given style.
    static std::shared_ptr<Strip> withStyle(platform::Rect frame, const std::vector<std::string>& titles,
                                            Delegate* delegate, int style) {
        return std::make_shared<Strip>(frame, titles, delegate, 4, style);
    }

    Delegate* comTabDelegate() const { return comTabDelegate_; }  // not owned
    void setComTabDelegate(Delegate* delegate) { comTabDelegate_ = delegate; }

private:
    void selectedChanged(std::int64_t index) override {
        if (comTabDelegate_) Strip::tell(*comTabDelegate_, index);
    }

    Delegate* comTabDelegate_;
};
