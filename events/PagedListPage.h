#pragma once
#include "api/ApiResults.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/CommonView.h"
#include "ui/LoadMoreCell.h"
#include "ui/PureLineCell.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelPushRefreshHelper.h"
#include "ui/ZelTableView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A page of a server list that grows one server page at a time: the items loaded so far and after
// them the member's marker row, if any: "加载更多" while the server has further pages, else the end row.
// Pulling the list down loads page 1 again. One load runs at a time: a second "加载更多" while one runs is
// ignored, and a refresh supersedes a load-more, whose answer is then dropped by its generation. A
// failed load changes nothing, so the next "加载更多" asks for the same page and a failed refresh keeps
// the rows. The members say what they list: the request, their marker rows, cells and row heights.
template <class Item>
class PagedListPage : public CommonView {
public:
    using Items = std::vector<std::shared_ptr<Item>>;

    // The first call loads page 1; later calls do nothing.
    void tryGetData() {
        if (beenTryGet) return;
        beenTryGet = true;
        loadPage(1, LoadKind::First);
    }
    void loadMore() {
        if (isLoading()) return;
        loadPage(currentPage + 1, LoadKind::More);
        if (const char* title = loadingMoreTitle(); title && loadMoreCell && loadMoreCell->loadMoreLabel())
            loadMoreCell->loadMoreLabel()->setText(title);
    }
    void refresh() { loadPage(1, LoadKind::Refresh); }
    // A new list of the items loaded so far, without the marker row.
    Items getSpeakData() const { return currentActualEventList; }
    bool isLoading() const { return loadingGeneration_.has_value(); }
    // The marker rows: "加载更多" and the end row.
    virtual bool checkIsLoadMoreObj(const Item& row) const = 0;
    virtual bool checkIsPureLineObj(const Item& row) const = 0;

    bool beenTryGet = false;
    std::shared_ptr<ZelTableView> tbV;
    double cellHei = 0;  // of an item row
    std::unique_ptr<ZelPushRefreshHelper> refresher;
    std::shared_ptr<platform::ActivityIndicatorView> actV;  // turns while a page loads
    std::int64_t currentPage = 0;                           // the last page the list holds; 0: none yet
    Items currentActualEventList;                           // in server order
    Items eventList;                                        // the rows shown
    std::shared_ptr<LoadMoreCell> loadMoreCell;             // the load-more row last made

    // The layout of a member's interface file: the page with its busy indicator.
    static void layOut(platform::NibObjects& objects, const std::shared_ptr<PagedListPage>& page) {
        page->setFrame(platform::Rect::make(0, 0, 320, 367));
        page->setBackgroundColor(platform::Color{1, 1, 1, 1});
        page->actV = makeBusyIndicator(page->bounds());
        page->addSubview(page->actV);
        objects.addTopLevelObject(page);
    }

    // Once on a screen, a list shows a fixed number of item rows.
    void didMoveToWindow() override {
        if (!window() || !tbV) return;
        cellHei = tbV->bounds().height() / rowsPerList(GlobalFunction::checkIsIPhone5State());
        tbV->reloadData();
    }

protected:
    enum class LoadKind { First, Refresh, More };

    virtual void requestPage(std::int64_t page, PagedCallbacks<Item> callbacks) = 0;
    // The row after the items, or none.
    virtual std::shared_ptr<Item> markerRow(bool hasFurtherPage) const = 0;
    virtual std::shared_ptr<platform::TableViewCell> itemCell(const std::shared_ptr<Item>& item) = 0;
    virtual void itemTapped(const std::shared_ptr<Item>& item) = 0;
    virtual double endRowHeight() const { return PureLineCell::kHeight; }
    virtual double itemHeight(const std::shared_ptr<Item>&) const { return cellHei; }
    virtual int rowsPerList(bool tallScreen) const = 0;
    // What the answer's remainder says about further pages.
    virtual bool hasFurtherPage(const platform::Json& str) const {
        return GlobalFunction::getSaveString(str) != "0";
    }
    virtual const char* loadMoreTitle() const { return "加载更多"; }
    virtual const char* loadingMoreTitle() const {
        return nullptr;
    }  // while a load-more runs; none: unchanged
    // How a failed load is told; `offline`: the server was not reached.
    virtual void reportFailure(LoadKind, bool offline) {
        EtyModal::proccessQueryWithAlertContent(offline ? "网络连接失败" : "获取失败");
    }
    // The busy sign of a load, shown from its start to its final callback.
    virtual void showBusy(LoadKind, bool busy) {
        if (!actV) return;
        if (busy) {
            actV->startAnimating();
        } else {
            actV->stopAnimating();
        }
    }

    // The busy indicator the member's layout builder places, in the middle of the page.
    static std::shared_ptr<platform::ActivityIndicatorView> makeBusyIndicator(const platform::Rect& page) {
        auto indicator =
            std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray);
        indicator->setCenter(page.center());
        indicator->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin |
            platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);
        indicator->setHidesWhenStopped(true);
        return indicator;
    }

    // The list behind the layout's views, with its pull-to-refresh; `rowHeight` until it is on a screen.
    void buildList(double rowHeight) {
        cellHei = rowHeight;
        tbV = std::make_shared<ZelTableView>(bounds());
        setFullAdjust(*tbV);
        tbV->sectionArrays = [this](int) { return makeSectionArray(eventList); };
        tbV->proccessCellBlock = [this](const ZelRowObject& row) { return cellFor(row.as<Item>()); };
        tbV->proccessCellHeightBlock = [this](const ZelRowObject& row) { return heightOf(row.as<Item>()); };
        tbV->proccessClickBlock = [this](const ZelRowObject& row) { rowTapped(row.as<Item>()); };
        const auto& table = tbV->getInnerTableView();
        table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        table->setShowsVerticalScrollIndicator(false);
        tbV->showShape();
        insertSubviewAtIndex(tbV, 0);
        refresher = std::make_unique<ZelPushRefreshHelper>(table);
        refresher->refreshBlock = [this] { refresh(); };
    }

private:
    void loadPage(std::int64_t page, LoadKind kind) {
        const std::uint64_t generation = ++generation_;
        if (loadingKind_) showBusy(*loadingKind_, false);
        loadingGeneration_ = generation;
        loadingKind_ = kind;
        showBusy(kind, true);
        const auto weak = weakOf(static_cast<CommonView&>(*this));
        // The page this answer is still for, if any: gone, or superseded by a newer load, it is dropped.
        const auto current = [weak, generation]() -> PagedListPage* {
            const auto view = weak.lock();
            auto* self = static_cast<PagedListPage*>(view.get());
            return self && self->generation_ == generation ? self : nullptr;
        };
        requestPage(page, {
                              .completed =
                                  [current, page, kind](PagedResult<Item> result) {
                                      if (auto* self = current())
                                          self->showPage(page, kind, std::move(result));
                                  },
                              .failure =
                                  [current, kind](platform::Json) {
                                      if (auto* self = current()) self->reportFailure(kind, false);
                                  },
                              .offline =
                                  [current, kind] {
                                      if (auto* self = current()) self->reportFailure(kind, true);
                                  },
                              .finally =
                                  [current] {
                                      if (auto* self = current()) self->endLoad();
                                  },
                          });
    }

    void showPage(std::int64_t page, LoadKind kind, PagedResult<Item> result) {
        if (kind != LoadKind::More) currentActualEventList.clear();
        currentActualEventList.insert(currentActualEventList.end(), result.list.begin(), result.list.end());
        currentPage = page;
        eventList = currentActualEventList;
        if (auto marker = markerRow(hasFurtherPage(result.str))) eventList.push_back(std::move(marker));
        tbV->reloadData();
        refresher->updateLastRefreshTime();
    }

    void endLoad() {
        loadingGeneration_.reset();
        if (loadingKind_) showBusy(*loadingKind_, false);
        loadingKind_.reset();
        refresher->completed();
    }

    std::shared_ptr<platform::TableViewCell> cellFor(const std::shared_ptr<Item>& row) {
        if (!row) return nullptr;
        if (checkIsLoadMoreObj(*row)) {
            loadMoreCell = LoadMoreCell::inits();
            if (loadMoreCell && loadMoreCell->loadMoreLabel())
                loadMoreCell->loadMoreLabel()->setText(loadMoreTitle());
            return loadMoreCell;
        }
        if (checkIsPureLineObj(*row)) return PureLineCell::initCell();
        return itemCell(row);
    }

    double heightOf(const std::shared_ptr<Item>& row) const {
        if (!row) return 0;
        if (checkIsLoadMoreObj(*row)) return LoadMoreCell::kHeight;
        if (checkIsPureLineObj(*row)) return endRowHeight();
        return itemHeight(row);
    }

    void rowTapped(const std::shared_ptr<Item>& row) {
        if (!row || checkIsPureLineObj(*row)) return;
        if (checkIsLoadMoreObj(*row)) {
            loadMore();
        } else {
            itemTapped(row);
        }
    }

    std::uint64_t generation_ = 0;
    std::optional<std::uint64_t> loadingGeneration_;
    std::optional<LoadKind> loadingKind_;
};
