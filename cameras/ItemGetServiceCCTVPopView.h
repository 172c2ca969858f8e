#pragma once
#include "model/EtyCCTV.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Button;
class Label;
}  // namespace platform
class EtyCCTV;
class PageScrollView;
class ZelUrlImageCropperView;

// The full-screen camera pager over a camera screen: one zoomable snapshot per camera, the shown
// camera's name and time, and refresh, favourite and share buttons. It closes on a tap on the
// background or the picture, but only while enabled; its host fades it in and out.
class ItemGetServiceCCTVPopView : public platform::View {
public:
    static constexpr const char* kClassName = "ItemGetServiceCCTVPopView";
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kMaxZoom = 2.0;

    // A new pager over the cameras, opened on `selected` when the list holds it.
    static std::shared_ptr<ItemGetServiceCCTVPopView> initViewWithArr(EtyCCTVList list,
                                                                      std::shared_ptr<EtyCCTV> selected);
    // What every host does: covers `host` with a new pager, fades it in and enables it at the end; its
    // dismiss action disables it, fades it out and removes it.
    static std::shared_ptr<ItemGetServiceCCTVPopView> showOver(platform::View& host, EtyCCTVList list,
                                                               std::shared_ptr<EtyCCTV> selected);

    void refreshAction();
    void faviAction();
    void sharedAction();
    void tryDismiss();
    void changeUnableState() { isEnable = false; }
    void changeableState() { isEnable = true; }

    std::function<void()> dismissAction;
    EtyCCTVList attachList;
    std::shared_ptr<EtyCCTV> selectedEty;
    bool isEnable = true;

    // From the layout.
    std::shared_ptr<platform::View> midOutContainerV;
    std::shared_ptr<platform::Label> lbTitle;
    std::shared_ptr<platform::Label> lbTime;
    std::shared_ptr<platform::View> pageContainerV;
    std::shared_ptr<platform::View> bottomV;
    std::shared_ptr<platform::Button> btnRefresh;
    std::shared_ptr<platform::Button> btnLike;
    std::shared_ptr<platform::Button> btnShare;
    std::shared_ptr<platform::View> backTapView;

    // Made in code.
    std::shared_ptr<PageScrollView> pageV;
    std::vector<std::shared_ptr<ZelUrlImageCropperView>> urlImageList;  // one per camera, by page

private:
    void initUIAndEvents();
    void showPage(int index);
    void loadSnapshot(int index, bool errorPictureOnFailure);
    void showFavouriteState(const EtyCCTV& camera);
    // The camera of the page shown; null before a page has been shown.
    std::shared_ptr<EtyCCTV> shownCamera() const;
};
