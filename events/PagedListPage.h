#pragma once
#include "api/ApiResults.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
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
// them exactly one marker row, "加载更多" while the server has further pages, else the end row. Pulling
// the list down loads page 1 again. One load runs at a time: a second "加载更多" while one runs is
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
        loadPage(1, Placing::Replace);
    }
    void loadMore() {
        if (!isLoading()) loadPage(currentPage + 1, Placing::Append);
    }
    void refresh() { loadPage(1, Placing::Replace); }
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

    // Once on a screen, a list shows a fixed number of item rows.
    void didMoveToWindow() override {
        if (!window() || !tbV) return;
        cellHei = tbV->bounds().height() / rowsPerList(GlobalFunction::checkIsIPhone5State());
        tbV->reloadData();
    }

protected:
    virtual void requestPage(std::int64_t page, PagedCallbacks<Item> callbacks) = 0;
    virtual std::shared_ptr<Item> markerRow(bool hasFurtherPage) const = 0;
    virtual std::shared_ptr<platform::TableViewCell> itemCell(const std::shared_ptr<Item>& item) = 0;
    virtual void itemTapped(const Item& item) = 0;
    virtual double endRowHeight() const { return PureLineCell::kHeight; }
    virtual int rowsPerList(bool tallScreen) const = 0;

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
        tbV->sectionArrays = [this](int) {
            auto rows = std::make_shared<ZelSectionArray>();
            for (const auto& row : eventList) rows->push_back(ZelRowObject(row));
            return rows;
        };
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
    enum class Placing { Replace, Append };

    void loadPage(std::int64_t page, Placing placing) {
        const std::uint64_t generation = ++generation_;
        loadingGeneration_ = generation;
        if (actV) actV->startAnimating();
        const auto weak = weakOf(static_cast<CommonView&>(*this));
        // The page this answer is still for, if any: gone, or superseded by a newer load, it is dropped.
        const auto current = [weak, generation]() -> PagedListPage* {
            const auto view = weak.lock();
            auto* self = static_cast<PagedListPage*>(view.get());
            return self && self->generation_ == generation ? self : nullptr;
        };
        requestPage(page, {
                              .completed =
                                  [current, page, placing](PagedResult<Item> result) {
                                      if (auto* self = current())
                                          self->showPage(page, placing, std::move(result));
                                  },
                              .failure =
                                  [current](platform::Json) {
                                      if (current()) EtyModal::proccessQueryWithAlertContent("获取失败");
                                  },
                              .offline =
                                  [current] {
                                      if (current()) EtyModal::proccessQueryWithAlertContent("网络连接失败");
                                  },
                              .finally =
                                  [current] {
                                      if (auto* self = current()) self->endLoad();
                                  },
                          });
    }

    void showPage(std::int64_t page, Placing placing, PagedResult<Item> result) {
        if (placing == Placing::Replace) currentActualEventList.clear();
        currentActualEventList.insert(currentActualEventList.end(), result.list.begin(), result.list.end());
        currentPage = page;
        const bool lastPage = GlobalFunction::getSaveString(result.str) == "0";
        eventList = currentActualEventList;
        eventList.push_back(markerRow(!lastPage));
        tbV->reloadData();
        refresher->updateLastRefreshTime();
    }

    void endLoad() {
        loadingGeneration_.reset();
        if (actV) actV->stopAnimating();
        refresher->completed();
    }

    std::shared_ptr<platform::TableViewCell> cellFor(const std::shared_ptr<Item>& row) {
        if (!row) return nullptr;
        if (checkIsLoadMoreObj(*row)) {
            auto cell = LoadMoreCell::inits();
            if (cell && cell->loadMoreLabel()) cell->loadMoreLabel()->setText("加载更多");
            return cell;
        }
        if (checkIsPureLineObj(*row)) return PureLineCell::initCell();
        return itemCell(row);
    }

    double heightOf(const std::shared_ptr<Item>& row) const {
        if (!row) return 0;
        if (checkIsLoadMoreObj(*row)) return LoadMoreCell::kHeight;
        if (checkIsPureLineObj(*row)) return endRowHeight();
        return cellHei;
    }

    void rowTapped(const std::shared_ptr<Item>& row) {
        if (!row || checkIsPureLineObj(*row)) return;
        if (checkIsLoadMoreObj(*row)) {
            loadMore();
        } else {
            itemTapped(*row);
        }
    }

    std::uint64_t generation_ = 0;
    std::optional<std::uint64_t> loadingGeneration_;
};
