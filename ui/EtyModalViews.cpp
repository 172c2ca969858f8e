// The application model's operations over the widget library: cached loading into the picture
// views, confirmed clearing of the picture cache, the error picture and two layout helpers.
#include "model/EtyModal.h"
#include "model/ZelCacheImage.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/ImageUrlView.h"
#include "ui/StringCategory.h"
#include "ui/ViewFrame.h"
#include "ui/ZelTableView.h"
#include "ui/ZelUrlImageCropperView.h"

namespace {

// The view's own load of the escaped URL, whose picture is cached under the URL text as the screen
// gave it.
template <class PictureView, class ShownPicture>
void loadAndCache(const std::shared_ptr<PictureView>& view, const std::string& url,
                  std::function<void()> completed, std::function<void()> failure, ShownPicture shownPicture) {
    view->setImageWithURL(
        urlValue(url).value_or(""),
        [weak = std::weak_ptr<PictureView>(view), key = url, shownPicture, completed = std::move(completed)] {
            const auto self = weak.lock();
            if (!self) return;
            if (auto picture = shownPicture(*self))
                ZelCacheImage::sharedObj().CacheImage(std::const_pointer_cast<platform::Image>(picture), key);
            if (completed) completed();
        },
        std::move(failure));
}

// Cache first, then the network, also where the cached picture was kept smaller than the view keeps
// it (a tile's, opened in a pager). The cache's files are read off the main thread meanwhile, the view
// busy; a newer load of the view drops the answer. An absent URL shows the view's failure look and runs
// no callback.
template <class PictureView, class ShowCached, class ShownPicture>
void cachedLoad(const std::shared_ptr<PictureView>& view, const std::optional<std::string>& url,
                std::function<void()> completed, std::function<void()> failure, ShowCached showCached,
                ShownPicture shownPicture) {
    if (!url) {
        view->setProccessDone();
        view->setProccessingWithErr();
        return;
    }
    ZelCacheImage::sharedObj().findCacheImage(
        *url, view->awaitPicture([weak = std::weak_ptr<PictureView>(view), key = *url, completed, failure,
                                  showCached, shownPicture](std::shared_ptr<platform::Image> cached) {
            const auto self = weak.lock();
            if (!self) return;
            if (cached && !self->wantsMoreThan(*cached))
                return showCached(*self, std::move(cached), completed);
            loadAndCache(self, key, completed, failure, shownPicture);
        }));
}

}  // namespace

// The tile fits the cached picture to its size off the main thread and runs the completion once the
// picture is in place.
void EtyModal::proccessImgUrlView(const std::shared_ptr<ImageUrlView>& view,
                                  const std::optional<std::string>& url, std::function<void()> completed,
                                  std::function<void()> failure) {
    const auto showCached = [](ImageUrlView& shown, std::shared_ptr<platform::Image> cached,
                               std::function<void()> done) {
        shown.setProccessing();
        shown.setImageFittingInBackground(std::move(cached), std::move(done));
    };
    cachedLoad(view, url, std::move(completed), std::move(failure), showCached,
               [](const ImageUrlView& shown) { return shown.image(); });
}

void EtyModal::proccessImgUrlCropView(const std::shared_ptr<ZelUrlImageCropperView>& view,
                                      const std::optional<std::string>& url, std::function<void()> completed,
                                      std::function<void()> failure) {
    const auto showCached = [](ZelUrlImageCropperView& shown, std::shared_ptr<platform::Image> cached,
                               std::function<void()> done) {
        shown.setAttachImage(std::move(cached), true);
        if (done) done();
    };
    cachedLoad(view, url, std::move(completed), std::move(failure), showCached,
               [](const ZelUrlImageCropperView& shown) { return shown.getInnerImg(); });
}

void EtyModal::clearCacheWithCompleted(std::function<void()> completed) {
    proccessQueryWithContent("确认删除缓存？", [completed = std::move(completed)] {
        // A file the clear could not delete is still taking room: success is said only when none was left.
        const bool cleared = ZelCacheImage::sharedObj().clearCache();
        proccessQueryWithAlertContent(cleared ? "清理成功" : "清理失败");
        if (completed) completed();  // what is left is shown either way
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
