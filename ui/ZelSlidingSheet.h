#pragma once
#include "platform/ui/view/Color.h"

#include <memory>

namespace platform {
class Image;
class View;
}  // namespace platform

// A sheet that slides up from the bottom edge of a view over a dimming layer, and back down when it is
// done. Sheets live in std::shared_ptr; the view a sheet is shown in keeps it until it has slid out, so
// a screen may make one, show it and forget it.
class ZelSlidingSheet : public std::enable_shared_from_this<ZelSlidingSheet> {
public:
    static constexpr double kDimAlpha = 0.5;

    virtual ~ZelSlidingSheet();
    ZelSlidingSheet(const ZelSlidingSheet&) = delete;
    ZelSlidingSheet& operator=(const ZelSlidingSheet&) = delete;

    // Dims the parent and slides the container in from just below its bottom edge; a sheet made without
    // views (a class-wide holder) shows nothing.
    void showInView(platform::View& parent);
    // Slides the container out and removes it with the dimming layer; only once fully shown.
    void hide();

    bool beenShow() const { return beenShow_; }  // fully slid in, and not yet removed
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    // The dimming layer, made on first use; a tap on it hides the sheet.
    const std::shared_ptr<platform::View>& overLayView();
    platform::View* tempParentView() const { return tempParentView_.lock().get(); }  // while shown

    // A 1 x 1 picture of the colour, for button backgrounds per state.
    static std::shared_ptr<const platform::Image> imageValueByColor(platform::Color color);

protected:
    explicit ZelSlidingSheet(double slideDuration);

    virtual void overlayTapAction() { hide(); }
    // The class-wide holder of the subclass names this sheet as the one on screen, or lets go of it.
    virtual void holdOnHolder(bool shown) = 0;
    // For holdOnHolder: the holder's slot takes this sheet, and is cleared only while it still holds it,
    // so hiding one sheet never lets go of a later one.
    template <class Sheet>
    void hold(std::shared_ptr<Sheet>& slot, bool shown) {
        if (shown)
            slot = std::static_pointer_cast<Sheet>(shared_from_this());
        else if (slot.get() == this)
            slot.reset();
    }

    std::shared_ptr<platform::View> containerView_;

private:
    void removeFrom(platform::View* parent);

    double slideDuration_;
    bool beenShow_ = false;
    std::shared_ptr<platform::View> overLayView_;
    std::weak_ptr<platform::View> tempParentView_;
};
