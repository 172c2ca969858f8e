#pragma once
#include "platform/core/Json.h"
#include "platform/ui/controller/AlertViewDelegate.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"
#include "weibo/DemoCell.h"
#include "weibo/WeiboLoginCallbacks.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ActivityIndicatorView;
class TableView;
class WeiboApiClient;
}  // namespace platform
class GotoAuthorizeView;
class LoadMoreCell;
class ZelPushRefreshHelper;

// The official account's timeline: the newest 20 posts, "显示更多" for ten more at a time, pull to
// refresh, and the log-out question. Each timeline request goes out on a client of its own, so an
// answer always says which request it belongs to: a refresh drops the load-more in flight, a newer
// refresh drops the older, and a dropped request's answer never reaches the list.
class OfficialWeiboView : public platform::View,
                          public WeiboLoginCallbacks,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate,
                          private platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "OfficialWeiboView";
    static constexpr int kLogOutQuestionTag = 999;
    static constexpr int kLoggedOutTag = 321;

    static std::shared_ptr<OfficialWeiboView> initView();
    ~OfficialWeiboView() override;

    // Set-up: a fresh client, empty lists, the busy sign and the pull-to-refresh header.
    void awakeFromNib() override;
    void refresh(bool showIndicator);
    void loadMore();
    void appendTableWith(const std::vector<platform::Json>& statuses);
    void CallWeiboLogOut();
    void callLogOut();
    void reloadTableViewDataSource();
    void doneLoadingTableViewData();

    platform::WeiboApiClient& engine() const { return *engine_; }
    GotoAuthorizeView* delegate1 = nullptr;  // not owned; its owner clears it before it goes
    std::string appKey;
    std::string appSecret;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView;
    std::vector<platform::Json> data;
    std::vector<platform::Json> more;
    DemoCell sampleCell;
    bool reloading = false;
    std::shared_ptr<LoadMoreCell> loadMoreCell;
    unsigned sign = 0;  // 1 while a load-more request is out
    unsigned flag = 0;  // 1 once the first timeline has arrived
    std::string idString;
    std::shared_ptr<platform::TableView> weiboStatus;
    ZelPushRefreshHelper* refreshHeader() const { return refreshHeader_.get(); }

    // Table.
    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    // Client.
    void engineNotAuthorized(platform::WeiboApiClient&) override;
    void engineAuthorizeExpired(platform::WeiboApiClient&) override;
    void engineRequestDidSucceed(platform::WeiboApiClient&, const platform::WeiboApiRequest&,
                                 const platform::Json& result) override;
    void engineRequestDidFail(platform::WeiboApiClient&, const platform::WeiboApiRequest&,
                              const std::string& error) override;

private:
    AlertAnswer loggedOutAnswer() override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

    std::unique_ptr<platform::WeiboApiClient> newRequestClient();
    void requestTimeline(std::unique_ptr<platform::WeiboApiClient>& slot,
                         std::map<std::string, std::string> params);
    enum class RequestKind { Dropped, Refresh, More };
    // The request of this client has ended: its slot lets the client go (after this turn of the run
    // loop, as the client is still talking); which request it was.
    RequestKind takeRequest(platform::WeiboApiClient& client);
    void refreshAnswered(const platform::WeiboApiRequest& request, const platform::Json& result);
    void moreAnswered(const platform::WeiboApiRequest& request, const platform::Json& result);
    void moreEnded();
    void stopIndicator();
    double statusHeight(const platform::Json& status);

    std::unique_ptr<platform::WeiboApiClient> engine_;
    std::unique_ptr<platform::WeiboApiClient> refreshRequest_;
    std::unique_ptr<platform::WeiboApiClient> moreRequest_;
    std::string moreMaxID_;
    std::unique_ptr<ZelPushRefreshHelper> refreshHeader_;
};
