// The application model's operations over the widget library: cached loading into the picture
// views, confirmed clearing of the picture cache, the error picture and two layout helpers.
#include "model/EtyModal.h"
#include "model/ZelCacheImage.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "ui/ImageUrlView.h"
#include "ui/StringCategory.h"
#include "ui/ViewFrame.h"
#include "ui/ZelTableView.h"
#include "ui/ZelUrlImageCropperView.h"

namespace {

// The view loads the escaped URL; what arrives is cached under the URL text as the screen gave it.
template <class PictureView, class ShownPicture>
void loadAndCache(const std::shared_ptr<PictureView>& view, const std::string& url, ShownPicture shownPicture,
                  std::function<void()> completed, std::function<void()> failure) {
    view->setImageWithURL(
        urlValue(url).value_or(""),
        [weak = std::weak_ptr<PictureView>(view), url, shownPicture, completed = std::move(completed)] {
            const auto self = weak.lock();
            if (!self) return;
            if (auto picture = shownPicture(*self))
                ZelCacheImage::sharedObj().CacheImage(std::const_pointer_cast<platform::Image>(picture), url);
            if (completed) completed();
        },
        std::move(failure));
}

}  // namespace

void EtyModal::proccessImgUrlView(const std::shared_ptr<ImageUrlView>& view,
                                  const std::optional<std::string>& url, std::function<void()> completed,
                                  std::function<void()> failure) {
    if (!url) {
        view->setProccessDone();
        view->setProccessingWithErr();
        return;
    }
    if (auto cached = ZelCacheImage::sharedObj().getCacheImageBykey(*url)) {
        view->setProccessing();
        return view->setImageFittingInBackground(std::move(cached), std::move(completed));
    }
    loadAndCache(
        view, *url, [](const ImageUrlView& shown) { return shown.image(); }, std::move(completed),
        std::move(failure));
}

void EtyModal::proccessImgUrlCropView(const std::shared_ptr<ZelUrlImageCropperView>& view,
                                      const std::optional<std::string>& url, std::function<void()> completed,
                                      std::function<void()> failure) {
    if (!url) {
        view->setProccessDone();
        view->setProccessingWithErr();
        return;
    }
    if (auto cached = ZelCacheImage::sharedObj().getCacheImageBykey(*url)) {
        view->setAttachImage(std::move(cached), true);
        if (completed) completed();
        return;
    }
    loadAndCache(
        view, *url, [](const ZelUrlImageCropperView& shown) { return shown.getInnerImg(); },
        std::move(completed), std::move(failure));
}

EtyModal::CachePrompts& EtyModal::cachePrompts() {
    static CachePrompts prompts;
    return prompts;
}

void EtyModal::clearCacheWithCompleted(std::function<void()> completed) {
    if (!cachePrompts().query) return;
    cachePrompts().query("确认删除缓存？", [completed = std::move(completed)] {
        ZelCacheImage::sharedObj().clearCache();
        if (cachePrompts().alert) cachePrompts().alert("清理成功");
        if (completed) completed();
    });
}

std::shared_ptr<const platform::Image> EtyModal::getErrImg() {
    return platform::imageNamed("base_cctv_nodata");
}

void EtyModal::proccessTBContainerV(platform::View& container, const std::shared_ptr<ZelTableView>& list) {
    container.setClipsToBounds(true);
    container.layer().setBorderWidth(1);
    container.layer().setBorderColor(getLineColor());
    container.layer().setCornerRadius(3);
    list->getInnerTableView()->setScrollEnabled(false);
    setHeight(container, height(*list));
    list->getInnerTableView()->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    container.addSubview(list);
}

void EtyModal::proccessSCAdjustContentSizeWithSC(platform::ScrollView& scrollView,
                                                 const std::shared_ptr<platform::View>& content) {
    scrollView.setShowsVerticalScrollIndicator(false);
    scrollView.setShowsHorizontalScrollIndicator(false);
    scrollView.setContentSize({width(*content), top(*content) + height(*content) + 10});
    scrollView.addSubview(content);
}
