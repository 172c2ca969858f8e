#pragma once
#include "platform/core/Json.h"
#include "platform/ui/view/View.h"
#include "ui/WeakOf.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace platform
class ZelPushRefreshHelper;

// A page of the near-by panel: a list over the whole page whose pull-to-refresh runs getData. A failure,
// being off line or an empty answer each lays its own notice over the list until the next load; a page
// without notices shows nothing for them. Nothing loads before setStart.
class NearbyListPage : public platform::View {
public:
    NearbyListPage();
    ~NearbyListPage() override;

    virtual void setStart();  // the first call starts a pull-to-refresh load; later calls do nothing
    virtual void getData() = 0;
    // Lays the notice over the list, as wide as the screen and as high as the list.
    void presentView(const std::shared_ptr<platform::View>& view);

    // The interface file's page: white, as wide as the screen and as high as the space under the bars.
    void layOutInFile();
    // The failure and off-line notices, and one with `noDataText` for an empty answer.
    void makeNotices(const std::string& noDataText);

    // Interface file.
    std::shared_ptr<platform::View> errFailView;
    std::shared_ptr<platform::View> errOffLineView;
    std::shared_ptr<platform::View> errNoDataView;

    const std::shared_ptr<platform::TableView>& tbV() const { return tbV_; }
    ZelPushRefreshHelper& refreshObj() const { return *refreshObj_; }
    bool beenStart() const { return beenStart_; }

protected:
    // Puts the list over the whole page, its pull-to-refresh running getData.
    void buildList(platform::TableViewDataSource& source, platform::TableViewDelegate& delegate);
    // Runs one load through `fetch` (a near-by list operation): the notices go, the list arrives at
    // `show` (only while the page lives, so it may hold the page's this), a failure or being off line lays
    // its notice, and the pull ends either way.
    template <class Fetch, class Show>
    void load(Fetch fetch, Show show) {
        removeNotices();
        const auto weak = weakOf(*this);
        const auto present = [weak](std::shared_ptr<platform::View> NearbyListPage::*notice) {
            if (auto self = weak.lock()) self->presentNotice(self.get()->*notice);
        };
        fetch({
            .completed =
                [weak, show](auto list) {
                    using List = std::remove_cvref_t<decltype(*list)>;
                    if (const auto self = weak.lock()) show(list ? std::move(*list) : List{});
                },
            .failure = [present](const platform::Json&) { present(&NearbyListPage::errFailView); },
            .offline = [present] { present(&NearbyListPage::errOffLineView); },
            .finally =
                [weak] {
                    if (auto self = weak.lock()) self->endPull();
                },
        });
    }
    // After a list is shown: the pull's time is stamped and an empty list lays its notice.
    void listShown(bool empty);

private:
    void removeNotices();
    void presentNotice(const std::shared_ptr<platform::View>& notice);
    void endPull();

    std::shared_ptr<platform::TableView> tbV_;
    std::unique_ptr<ZelPushRefreshHelper> refreshObj_;
    bool beenStart_ = false;
};
