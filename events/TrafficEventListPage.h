#pragma once
#include "events/TrafficInfoListPage.h"
#include "model/EtyEvent.h"
#include "ui/Inits.h"

#include <cstdint>
#include <memory>
#include <optional>

// What sets one event page of "交通资讯" apart: its list and how its rows look.
struct TrafficEventListKind {
    void (*requestPage)(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    bool broadcastRows;  // state badge rows, 80 high; else remark rows with or without a picture, 95 high
};

// The event pages of "交通资讯": broadcasts, sudden events and planned events. A tap unfolds a text-only
// row to its whole text and folds the row unfolded before; a tap on a row with a picture opens
// "事件详情". The unfolded row is kept by its place in the list, so a new list unfolds the row at that
// place while it exists. A load never taps a row by itself.
class TrafficEventListPage : public TrafficInfoListPage<EtyEvent> {
public:
    static constexpr double kBroadcastHeight = 80;
    static constexpr double kBroadcastTextWidth = 300;
    static constexpr double kBroadcastSpace = 40;  // an unfolded broadcast row over its text

    std::optional<std::size_t> currentSelectedPath;  // the unfolded row

    // The height of the item's row, unfolded or not.
    double rowHeight(const EtyEvent& item, bool unfolded) const;

protected:
    explicit TrafficEventListPage(const TrafficEventListKind& kind) : kind_(kind) {}

    // A member's initView: the page from its interface file with its list built.
    template <class Page>
    static std::shared_ptr<Page> initListPage() {
        auto page = inits<Page>();
        if (page) page->buildPage();
        return page;
    }

private:
    void requestPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) override {
        kind_.requestPage(page, std::move(callbacks));
    }
    std::shared_ptr<platform::TableViewCell> itemCell(const std::shared_ptr<EtyEvent>& item) override;
    double itemHeight(const std::shared_ptr<EtyEvent>& item) const override;
    void itemTapped(const std::shared_ptr<EtyEvent>& item) override;

    std::optional<std::size_t> indexOf(const EtyEvent& item) const;
    bool isUnfolded(const EtyEvent& item) const;
    void toggle(std::size_t index);

    TrafficEventListKind kind_;
};
