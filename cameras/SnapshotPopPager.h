#pragma once
#include "api/ApiResults.h"
#include "platform/ui/view/View.h"
#include "ui/Inits.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Button;
class GradientLayer;
class Image;
class Label;
}  // namespace platform
class PageScrollView;
class ZelUrlImageCropperView;

// The full-screen pager that lies over a picture screen: a zoomable picture per entity (camera, sign,
// diagram), the shown one's name and time, and reload, favourite and share buttons. The list may be
// long: only the shown page and its neighbours have picture views, reused as the pages go by, and only
// the shown page loads its picture. It closes on a tap on the background or the picture, but only while
// enabled; its host fades it in and out. What differs between the entities paged is asked of the
// subclass (SnapshotPopPagerOf).
class SnapshotPopPager : public platform::View {
public:
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kMaxZoom = 2.0;

    // The panel every pager's interface file lays out into `pop`.
    static std::shared_ptr<platform::View> laidOut(std::shared_ptr<SnapshotPopPager> pop);

    void refreshAction();
    void faviAction();
    void sharedAction();
    void tryDismiss();
    void changeUnableState() { isEnable = false; }
    void changeableState() { isEnable = true; }
    void layoutSubviews() override;

    std::function<void()> dismissAction;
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
    // The picture view of an entity's page while the page has one (it is shown or beside the shown
    // page); null otherwise.
    std::shared_ptr<ZelUrlImageCropperView> pictureViewOf(size_t index) const;
    // The picture views there are, of the shown page and its neighbours.
    std::vector<std::shared_ptr<ZelUrlImageCropperView>> pictureViews() const;

protected:
    // What every host does: covers `host` with the pager, fades it in and enables it at the end; its
    // dismiss action disables it, fades it out and removes it.
    static void presentOver(platform::View& host, const std::shared_ptr<SnapshotPopPager>& pop);

    // Builds the pages and opens the one of `selected` (none: the first, without showing it).
    void initUIAndEvents(std::optional<size_t> selected);

    virtual size_t entityCount() const = 0;
    virtual std::optional<std::string> titleOf(size_t index) const = 0;
    virtual std::optional<std::string> timeOf(size_t index) const = 0;
    virtual std::shared_ptr<platform::Image>& pictureOf(size_t index) = 0;
    // The picture address of the cache-first loader.
    virtual std::optional<std::string> urlOf(size_t index) const = 0;
    // Fills the page's view; a first load shows the error picture on failure, a refresh leaves it.
    virtual void loadPicture(size_t index, bool firstLoad);
    // Favourites: without them the button goes.
    virtual bool offersFavourite() const { return true; }
    virtual bool isFavourite(size_t) const { return false; }
    virtual void sendFavourite(size_t, bool /*add*/, AckCallbacks) {}
    // What changes the local favourites once the server has agreed; it holds the entity, so the change
    // lands even when the pager has gone by then.
    virtual std::function<void()> favouriteKeeper(size_t, bool /*add*/) {
        return [] {};
    }
    // The longer side of a shared picture at most; none: shared as shown.
    virtual std::optional<int> shareSizeLimit() const = 0;

    // Loads the address into the page's view, keeps what arrives on that page's entity only, and shows
    // the error picture on failure when asked.
    void loadPictureFrom(size_t index, const std::optional<std::string>& url, bool errorPictureOnFailure);
    // The page keeps showing it, also when it comes back after leaving, until a load succeeds.
    void showErrorPicture(size_t index);

private:
    void fitPanelBackground();
    std::shared_ptr<platform::View> pageViewFor(std::int64_t page, std::shared_ptr<platform::View> reusable);
    void showPage(int index);
    // The entity's picture (its tile's, or one this pager loaded) where the view shows no more of it than
    // that holds; null otherwise, and the page loads its own.
    std::shared_ptr<platform::Image> keptPictureFor(size_t index, const ZelUrlImageCropperView& view);
    void showFavouriteState(size_t index);
    // The page shown, when it is one of the list's.
    std::optional<size_t> shownIndex() const;

    std::shared_ptr<platform::View> panelBack_;
    std::shared_ptr<platform::GradientLayer> panelFill_;
    std::set<size_t> failedPages_;  // whose first load failed, by entity
};

// A pager over a list of one kind of entity; `Pager` is the concrete class, named by its kClassName.
template <class Pager, class Entity>
class SnapshotPopPagerOf : public SnapshotPopPager {
public:
    using List = std::vector<std::shared_ptr<Entity>>;

    // A new pager over the list, opened on `selected` when the list holds it.
    static std::shared_ptr<Pager> initViewWithArr(List list, std::shared_ptr<Entity> selected) {
        auto pop = inits<Pager>();
        if (!pop) return nullptr;
        pop->isEnable = true;
        pop->attachList = std::move(list);
        pop->selectedEty = std::move(selected);
        const auto found = std::ranges::find(pop->attachList, pop->selectedEty);
        pop->initUIAndEvents(pop->selectedEty && found != pop->attachList.end()
                                 ? std::optional<size_t>(size_t(found - pop->attachList.begin()))
                                 : std::nullopt);
        return pop;
    }
    static std::shared_ptr<Pager> showOver(platform::View& host, List list,
                                           std::shared_ptr<Entity> selected) {
        auto pop = initViewWithArr(std::move(list), std::move(selected));
        if (pop) presentOver(host, pop);
        return pop;
    }

    List attachList;
    std::shared_ptr<Entity> selectedEty;

protected:
    size_t entityCount() const override { return attachList.size(); }
    std::shared_ptr<platform::Image>& pictureOf(size_t index) override {
        return attachList[index]->tempGetImg;
    }
    const Entity& entity(size_t index) const { return *attachList[index]; }
};
