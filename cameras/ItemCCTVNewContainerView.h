#pragma once
#include "api/ApiResults.h"
#include "model/EtyCCTV.h"
#include "platform/core/Json.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace platform
class ImageUrlView;

// The three consecutive shots of one camera, full screen above everything in the main window: a pager
// of the three pictures, the road and camera names, a favourite toggle and a share sheet (Weibo, save to
// the album). One instance serves the whole app; it is rebuilt for each camera it shows, and answers
// for an earlier camera are dropped.
class ItemCCTVNewContainerView : public platform::View, private platform::ScrollViewDelegate {
public:
    static constexpr const char* kClassName = "ItemCCTVNewContainerView";
    static constexpr double kFadeSeconds = 0.5;
    static constexpr int kShotCount = 3;

    ItemCCTVNewContainerView();
    ~ItemCCTVNewContainerView() override;

    // The one viewer, made from its interface file on first use.
    static std::shared_ptr<ItemCCTVNewContainerView> sharedContainer();
    // Builds the viewer for the camera, puts it over the main window and fades it in.
    static void showWithCCTV(std::shared_ptr<EtyCCTV> camera);
    // Fades the viewer out and takes it off the window with any busy sign still up.
    static void dismiss();

    void clearPre();
    void configureUI();
    void getData();
    // Loads the shots of the camera's newest record that have no picture yet.
    void refreshUrl(const platform::Json& record);
    void faviClick();
    void shareBtnPress();

    // Interface file.
    std::shared_ptr<platform::ScrollView> scrollV;
    std::shared_ptr<platform::Label> nameLb;
    std::shared_ptr<platform::Button> BtnFavi;
    std::shared_ptr<platform::Button> shareBtn;
    std::shared_ptr<platform::View> backView;

    bool currentInFavi() const { return currentInFavi_; }
    std::int64_t currentIndex() const { return currentIndex_; }
    const std::shared_ptr<EtyCCTV>& attachEty() const { return attachEty_; }
    const std::vector<std::shared_ptr<ImageUrlView>>& imageBigArray() const { return imageBigArray_; }

private:
    void awakeFromNib() override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    // Whether an answer of the build `generation` still belongs to what is shown.
    bool isCurrent(std::uint64_t generation) const { return generation == generation_; }

    void showFaviState(bool inFavi);
    void changeFavi(bool add);
    std::shared_ptr<const platform::Image> shownShot() const;  // null while it has no picture
    void shareShownShotToWeibo();
    void saveShownShot();
    void imageDidFinishSaving(bool saved);

    bool currentInFavi_ = false;
    std::int64_t currentIndex_ = 0;
    std::shared_ptr<EtyCCTV> attachEty_;
    std::vector<std::shared_ptr<ImageUrlView>> imageBigArray_;
    std::uint64_t generation_ = 0;  // moves on with each build and each close
};
