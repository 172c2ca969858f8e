#pragma once
#include "platform/core/Json.h"
#include "platform/services/weibo/WeiboApiClientDelegate.h"
#include "platform/ui/controller/ViewController.h"
#include "platform/ui/controls/SearchBarDelegate.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ActivityIndicatorView;
class SearchBar;
class TableView;
class WeiboApiClient;
}  // namespace platform
class getSearchStringDelegate;

// Finds Weibo users by name while the user types and hands the chosen nickname back. Every change of
// the text asks again, each on a client of its own; only the answer to the newest text fills the list,
// and the busy sign turns until every asked question has been answered.
class WeiboAtUsersViewController : public platform::ViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::SearchBarDelegate,
                                   public platform::WeiboApiClientDelegate {
public:
    static constexpr const char* kClassName = "WeiboAtUsersViewController";

    static std::shared_ptr<WeiboAtUsersViewController> initWithAppKey(const std::string& appKey,
                                                                      const std::string& appSecret);
    ~WeiboAtUsersViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void backButtonPressed();
    void searchUsersName(const std::string& text);

    std::weak_ptr<getSearchStringDelegate> delegate;
    std::string appKey;
    std::string appSecret;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView;
    std::shared_ptr<platform::SearchBar> search;
    std::shared_ptr<platform::TableView> usersTable;
    std::vector<platform::Json> data;

    int numberOfRowsInSection(platform::TableView&, int) override { return int(data.size()); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override {
        return 44;
    }
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void scrollViewWillBeginDragging(platform::ScrollView&) override;

    void searchBarTextDidChange(platform::SearchBar&, const std::string& text) override;
    void searchBarSearchButtonClicked(platform::SearchBar&) override;
    void searchBarCancelButtonClicked(platform::SearchBar&) override;

    void engineRequestDidSucceed(platform::WeiboApiClient&, const platform::WeiboApiRequest&,
                                 const platform::Json& result) override;
    void engineRequestDidFail(platform::WeiboApiClient&, const platform::WeiboApiRequest&,
                              const std::string& error) override;
    void engineNotAuthorized(platform::WeiboApiClient& client) override { answered(client); }
    void engineAuthorizeExpired(platform::WeiboApiClient& client) override { answered(client); }

protected:
    WeiboAtUsersViewController() = default;

private:
    // The question of this client is answered: it leaves the questions out; whether it was the newest.
    bool answered(platform::WeiboApiClient& client);
    void dropQuestions();
    void showUsers(std::vector<platform::Json> users);

    struct Question {
        unsigned serial;
        std::unique_ptr<platform::WeiboApiClient> client;
    };
    std::vector<Question> questions_;  // still unanswered, oldest first
    unsigned lastAsked_ = 0;
};
