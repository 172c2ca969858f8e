#pragma once
#include "events/PagedListPage.h"
#include "model/EtyEvent.h"
#include "ui/Inits.h"

#include <cstdint>
#include <memory>

// What sets one event list of the events screen apart from the others.
struct EventListKind {
    void (*requestPage)(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    double rowHeightOffScreen;  // of an item row until the list is on a screen
    int rowsOnTallScreen;       // item rows that fill the list on a screen 568 points tall or more
    int rowsOnShortScreen;
    double endRowHeight;
    const char* typeIcon;  // of the rows; none: the member makes its own rows
};

// The event lists of the events screen: traffic messages a server page at a time, with the load-more
// and end rows of EtyEvent. A tap on a row shows its whole text.
class EventListPage : public PagedListPage<EtyEvent> {
public:
    bool checkIsLoadMoreObj(const EtyEvent& row) const override {
        return row.tempEventType == EtyEvent::kLoadMoreRow;
    }
    bool checkIsPureLineObj(const EtyEvent& row) const override {
        return row.tempEventType == EtyEvent::kEndOfListRow;
    }

protected:
    explicit EventListPage(const EventListKind& kind) : kind_(kind) {}

    // A member's initView: the page from its interface file with its list built.
    template <class Page>
    static std::shared_ptr<Page> initListPage() {
        auto page = inits<Page>();
        if (page) page->buildList(page->kind_.rowHeightOffScreen);
        return page;
    }

    std::shared_ptr<platform::TableViewCell> itemCell(const std::shared_ptr<EtyEvent>& item) override;

private:
    void requestPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) override {
        kind_.requestPage(page, std::move(callbacks));
    }
    std::shared_ptr<EtyEvent> markerRow(bool hasFurtherPage) const override {
        return EtyEvent::createMarkerRow(hasFurtherPage);
    }
    void itemTapped(const std::shared_ptr<EtyEvent>& item) override;
    double endRowHeight() const override { return kind_.endRowHeight; }
    int rowsPerList(bool tallScreen) const override {
        return tallScreen ? kind_.rowsOnTallScreen : kind_.rowsOnShortScreen;
    }

    EventListKind kind_;
};
