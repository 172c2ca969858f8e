#pragma once
#include "platform/ui/view/View.h"

#include <memory>
#include <vector>

namespace platform {

class NavigationItem;

// A bar across the top of a screen that shows the top item of its stack: the left item 5 points from
// the left edge, the title view centred, the right item 5 points from the right edge, each centred
// vertically and keeping its size. Subclasses draw a background with drawBackground.
class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;
    static constexpr double kItemMargin = 5;

    explicit NavigationBar(Rect frame = Rect::make(0, 0, 320, kHeight));

    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items);
    NavigationItem* topItem() const { return items_.empty() ? nullptr : items_.back().get(); }
    // Shows the top item's views again after its views were replaced.
    void reloadTopItem();

    void layoutSubviews() override;
    void drawContent(cairo_t* context) const override;

protected:
    virtual void drawBackground(cairo_t* context, const Rect& rect) const;

private:
    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::vector<std::shared_ptr<View>> shown_;
};

}  // namespace platform
