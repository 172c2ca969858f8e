#pragma once
#include "events/EventListPage.h"
#include "events/ItemEventView.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/cameras/CameraScreenTest.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "tools/sample-server/Answer.h"
#include "ui/ZelTableView.h"

#include <memory>
#include <string>
#include <vector>

namespace eventstest {

// The events screen against the sample city, opened the way its home button does, with the steps a
// user takes on its lists: choosing a tab, tapping "加载更多", pulling a list down.
class EventScreenTest : public testsupport::CameraScreenTest {
protected:
    std::shared_ptr<ItemEventView> openHub() { return openRegistered<ItemEventView>(); }

    // The "page" field of every request to the list's path so far, in order.
    static std::vector<std::string> pagesAsked(const std::string& path) {
        std::vector<std::string> pages;
        for (const auto& request : requestsTo(path)) pages.push_back(request.field("page").value_or("-"));
        return pages;
    }

    void chooseTab(const char* title) {
        const auto tab = host->findText(title);
        ASSERT_TRUE(tab) << title;
        host->tap(*tab);
        host->wait(1);  // the pager scrolls to the page, which then loads
        settleAll();
    }

    static platform::TableView& tableOf(const EventListPage& page) { return *page.tbV->getInnerTableView(); }

    // The last row in view, then a tap on it, as a user scrolls to the foot of the list and taps it.
    void tapLastRow(const EventListPage& page) {
        auto& table = tableOf(page);
        const int rows = table.numberOfRowsInSection(0);
        ASSERT_GT(rows, 0);
        table.scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom, false);
        window->layoutIfNeeded();
        platform::TableViewCell* cell = table.cellForRowAtIndexPath({0, rows - 1});
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(page.checkIsLoadMoreObj(*page.eventList.back()));
        host->tap(testsupport::centreOnScreen(*cell));
    }
    void loadMore(const EventListPage& page) {
        tapLastRow(page);
        settleAll();
    }
    // A finger pulls the list down from its top well past the trigger and lets go.
    void pullDown(const EventListPage& page) {
        auto& table = tableOf(page);
        table.setContentOffset({0, 0});
        window->layoutIfNeeded();
        const platform::Point top = testsupport::centreOnScreen(table);
        host->drag({top.x, top.y - 120}, {top.x, top.y + 60}, 0.6);
    }

    // Pulls the list down while the server holds the list's answers, and lets the answer go once the
    // list has come to rest, as a refresh on a slow network goes. Returns once the page has taken the
    // answer in: an answer the test still holds elsewhere keeps the network from being quiet.
    void pullDownAnswering(const EventListPage& page, const std::string& path,
                           testsupport::HeldAnswers::Answerer answer) {
        const auto held = testsupport::HeldAnswers::hold(server(), path, std::move(answer));
        pullDown(page);
        ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
        host->settle();
        held->release();
        ASSERT_TRUE(waitForMain([&] { return !page.isLoading(); }));
        host->settle();
    }

    static size_t markerRows(const EventListPage& page) {
        size_t markers = 0;
        for (const auto& row : page.eventList)
            if (page.checkIsLoadMoreObj(*row) || page.checkIsPureLineObj(*row)) ++markers;
        return markers;
    }
    static std::vector<std::string> contentsOf(const EtyEventList& events) {
        std::vector<std::string> texts;
        for (const auto& event : events) texts.push_back(GlobalFunction::getSaveString(event->content));
        return texts;
    }
};

}  // namespace eventstest
