#pragma once
#include "events/TrafficInfoListPage.h"
#include "model/EtyNews.h"

#include <memory>

// The page "交管新闻" of "交通资讯": the traffic police's news, a server page at a time, the newest
// story large with its picture and the others as rows. A tap opens the story's article page, which
// can switch to any story loaded so far.
class TrafficAnnouncementView : public TrafficInfoListPage<EtyNews> {
public:
    static constexpr const char* kClassName = "TrafficAnnouncementView";

    static std::shared_ptr<TrafficAnnouncementView> initView();

private:
    void requestPage(std::int64_t page, PagedCallbacks<EtyNews> callbacks) override;
    std::shared_ptr<platform::TableViewCell> itemCell(const std::shared_ptr<EtyNews>& item) override;
    double itemHeight(const std::shared_ptr<EtyNews>& item) const override;
    void itemTapped(const std::shared_ptr<EtyNews>& item) override;
    bool isFirst(const std::shared_ptr<EtyNews>& item) const;
};
