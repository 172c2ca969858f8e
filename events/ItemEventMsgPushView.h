#pragma once
#include "events/PagedListPage.h"
#include "model/EtyNews.h"

#include <cstdint>
#include <memory>

namespace platform {
class NibObjects;
}

// The events screen's page "交通新闻": the traffic news a server page at a time, each row the story's
// picture, title and day. A tap opens the story's web page, "详细信息".
class ItemEventMsgPushView : public PagedListPage<EtyNews> {
public:
    static constexpr const char* kClassName = "ItemEventMsgPushView";
    static constexpr double kRowHeightOffScreen = 75;
    static constexpr double kEndRowHeight = 1;

    static std::shared_ptr<ItemEventMsgPushView> initView();

    bool checkIsLoadMoreObj(const EtyNews& row) const override;
    bool checkIsPureLineObj(const EtyNews& row) const override;

private:
    void requestPage(std::int64_t page, PagedCallbacks<EtyNews> callbacks) override;
    std::shared_ptr<EtyNews> markerRow(bool hasFurtherPage) const override;
    std::shared_ptr<platform::TableViewCell> itemCell(const std::shared_ptr<EtyNews>& item) override;
    void itemTapped(const std::shared_ptr<EtyNews>& item) override;
    double endRowHeight() const override { return kEndRowHeight; }
    int rowsPerList(bool tallScreen) const override { return tallScreen ? 6 : 5; }
};
