#pragma once
#include "api/ApiResults.h"
#include "platform/ui/view/View.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class ActivityIndicatorView;
class Button;
class Label;
}  // namespace platform
class ImageUrlView;

// What the camera and sign pop views of the map share: a two-line title, a picture area with a spinner,
// a refresh button and a favourite button that adds at once and asks "取消收藏" before removing. The
// two differ in the operations they call, which they supply.
class MapPicturePopView : public platform::View {
public:
    // The layout every kind shares (the interface file of each), built into a view just made.
    static void layOut(MapPicturePopView& view);

    static constexpr const char* kFaviImage = "FrameViewFavi";
    static constexpr const char* kNotFaviImage = "btnOtherFaviNo";

    // The refresh button's action, also run when the view is filled.
    virtual void btnRefreshClick() = 0;
    // The favourite button's action: add, or ask before removing.
    void faviAction();

    bool currentInFavi = false;
    std::shared_ptr<platform::Label> titleLb;
    std::shared_ptr<platform::View> contentView;
    std::shared_ptr<platform::Button> faviBtn;
    std::shared_ptr<platform::Button> refreshBtn;
    std::shared_ptr<ImageUrlView> urlimgV;
    std::shared_ptr<platform::ActivityIndicatorView> actView;

    // After loading: the indicator, the empty title and the picture view over the picture area.
    void awakeFromNib() override;

protected:
    // The favourite operations of the shown thing on the server, and the change of the model's
    // favourites for it, bound to the thing shown now.
    virtual void requestLike(AckCallbacks callbacks) = 0;
    virtual void requestDislike(AckCallbacks callbacks) = 0;
    virtual std::function<void()> favouritesChange(bool add) = 0;

    // Each filling starts a new subject; answers for an earlier one are dropped.
    std::uint64_t startNewSubject() { return ++subject_; }
    bool isShowing(std::uint64_t subject) const { return subject == subject_; }
    void showFavouriteState(bool inFavi);
    void clearPicture();

private:
    void changeFavourite(bool add);

    std::uint64_t subject_ = 0;
};
