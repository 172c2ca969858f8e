/*
 * Keeps a table of posts in step with the timeline requests it sends. refresh and loadMore go
 * through requestTimeline, which puts a new client into one of two slots; the client's callbacks
 * pass through takeRequest, which tells from the slot what the answer is for and empties it. A
 * refresh answer replaces the list, a load-more answer extends it, and both end the busy state.
 * The flag and sign members steer what the table shows and whether a tap counts. awakeFromNib has
 * to run before any of this.
 */
#include "weibo/OfficialWeiboView.h"

#include "platform/core/Log.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/LoadMoreCell.h"
#include "ui/ZelPushRefreshHelper.h"
#include "weibo/DetailStatusViewController.h"
#include "weibo/GotoAuthorizeView.h"
#include "weibo/OfficialWeiboConfig.h"
#include "weibo/WeiboAlert.h"
#include "weibo/WeiboClients.h"
#include "weibo/WeiboStatusCell.h"
#include "weibo/WeiboStatusFields.h"

using namespace platform;

namespace {

constexpr const char* kTimelineMethod = "statuses/user_timeline.json";
constexpr const char* kShowMore = "显示更多";

void buildOfficialWeiboView(NibObjects& objects) {
    auto view = std::make_shared<OfficialWeiboView>();
    view->setFrame(Rect::make(0, 0, 320, 416));
    view->setBackgroundColor(Color{1, 1, 1, 1});
    view->weiboStatus = std::make_shared<TableView>(view->bounds());
    // The mask lets the table follow when the view is given a size other than 320 by 416.
    view->weiboStatus->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view->addSubview(view->weiboStatus);
    objects.setOutlet("weiboStatus", view->weiboStatus);
    objects.addTopLevelObject(view);
}

const NibRegistration kOfficialWeiboViewLayout{OfficialWeiboView::kClassName, buildOfficialWeiboView};

// An answer counts only when its request went to the API base plus the timeline method and its
// body is an object. Any other answer leaves the list alone, though the callers still end the busy
// state.
bool isTimelineAnswer(const WeiboApiRequest& request, const Json& result) {
    return request.url == WeiboApiClient::apiBase() + kTimelineMethod && result.isObject();
}

std::vector<Json> statusesOf(const Json& result) {
    return result["statuses"].items();
}

}  // namespace

std::shared_ptr<OfficialWeiboView> OfficialWeiboView::initView() {
    return inits<OfficialWeiboView>();
}

OfficialWeiboView::~OfficialWeiboView() = default;

// Needs weiboStatus, which the layout builder assigns. A second run starts over with an empty
// list, while the guards below keep the existing indicator and header instead of adding another of
// each.
void OfficialWeiboView::awakeFromNib() {
    appKey = OfficialWeiboConfig::kAppKey;
    appSecret = OfficialWeiboConfig::kAppSecret;
    engine_ = newWeiboClient(appKey, appSecret, this);
    refreshRequest_.reset();
    moreRequest_.reset();
    data.clear();
    more.clear();
    if (!indicatorView) {
        indicatorView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
        indicatorView->setCenter({160, 175});
        addSubview(indicatorView);
    }
    indicatorView->stopAnimating();
    weiboStatus->setDataSource(this);
    weiboStatus->setDelegate(this);
    if (!refreshHeader_) {
        refreshHeader_ = std::make_unique<ZelPushRefreshHelper>(weiboStatus);
        refreshHeader_->refreshBlock = [this] { reloadTableViewDataSource(); };
        refreshHeader_->updateLastRefreshTime();
    }
    flag = 0;
    sign = 0;
    weiboStatus->reloadData();
}

std::unique_ptr<WeiboApiClient> OfficialWeiboView::newRequestClient() {
    return newWeiboClient(appKey, appSecret, this);
}

// Filling the slot destroys the client it held, so a newer request replaces an older one of the
// same kind. The account id is added here so that both kinds ask for the same user.
void OfficialWeiboView::requestTimeline(std::unique_ptr<WeiboApiClient>& slot,
                                        std::map<std::string, std::string> params) {
    params["uid"] = OfficialWeiboConfig::kOfficialUserID;
    slot = newRequestClient();
    // A client without a login says so at once and its slot is emptied before this returns.
    WeiboApiClient* client = slot.get();
    client->loadRequestWithMethodName(kTimelineMethod, "GET", params);
}

void OfficialWeiboView::refresh(bool showIndicator) {
    if (showIndicator) {
        indicatorView->stopAnimating();
        indicatorView->startAnimating();
    }
    moreRequest_.reset();  // a refresh replaces the list the next page would continue
    // A dropped load-more can no longer end itself. Without this call sign would stay 1 and
    // loadMore would turn down further pages.
    moreEnded();
    requestTimeline(refreshRequest_, {{"count", "20"}});
}

void OfficialWeiboView::loadMore() {
    if (sign == 1 || refreshRequest_) return;  // one page at a time, and never over a refresh
    if (data.empty()) return moreEnded();      // nothing to continue from
    indicatorView->startAnimating();
    // Set before the request goes out: a refusal can arrive during that call and put sign back to
    // 0, and a later assignment would then block the next page.
    sign = 1;
    moreMaxID_ = idString;
    // The page repeats the post at max_id, so 11 are asked for to gain 10: a list of 20 grows to
    // 30 with a full page.
    requestTimeline(moreRequest_, {{"count", "11"}, {"max_id", idString}});
}

// With 20 posts listed and two added, the new rows are 20 and 21 and the load-more row moves from
// 20 to 22. data has to grow before the insert, because the table takes its row count from it.
void OfficialWeiboView::appendTableWith(const std::vector<Json>& statuses) {
    std::vector<IndexPath> rows;
    for (const Json& status : statuses) {
        data.push_back(status);
        rows.push_back({0, int(data.size()) - 1});
    }
    // The next page continues from the last post now listed, also before its row has been drawn.
    if (!data.empty()) idString = WeiboStatusFields::idText(data.back());
    if (!rows.empty()) weiboStatus->insertRowsAtIndexPaths(rows, TableViewRowAnimation::Fade);
}

void OfficialWeiboView::CallWeiboLogOut() {
    // The delegate base is private, so the conversion is made here inside the class; make_shared
    // could not turn `this` into that pointer.
    AlertViewDelegate* answers = this;
    auto alert = std::make_shared<AlertView>("", "登出将会取消对应用授权，是否继续？", answers, "取消",
                                             std::vector<std::string>{"确定"});
    alert->setTag(kLogOutQuestionTag);
    // The alert holds the view while the question is open. shared_from_this needs a view owned by
    // a shared_ptr, as the one from the layout builder is.
    alert->setAttachment(shared_from_this());
    alert->show();
}

// Goes to the lasting client, since the request clients come and go with their slots.
void OfficialWeiboView::callLogOut() {
    engine_->logOut();
}

void OfficialWeiboView::reloadTableViewDataSource() {
    reloading = true;
    refresh(false);
}

// Acts only when the refresh came through reloadTableViewDataSource. A direct call to refresh
// leaves reloading false, and the header then has nothing to finish.
void OfficialWeiboView::doneLoadingTableViewData() {
    if (!reloading) return;
    reloading = false;
    refreshHeader_->completed();
    refreshHeader_->updateLastRefreshTime();
}

// The extra row is the load-more row at index data.size(), so even an empty list has one row.
int OfficialWeiboView::numberOfRowsInSection(TableView&, int) {
    return int(data.size()) + 1;
}

std::shared_ptr<TableViewCell> OfficialWeiboView::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    if (path.row >= int(data.size())) {
        auto cell =
            std::dynamic_pointer_cast<LoadMoreCell>(table.dequeueReusableCellWithIdentifier("LoadMoreCell"));
        if (!cell) cell = LoadMoreCell::inits();
        // Remembered so that a tap or the end of a request can change the label without reloading
        // the table.
        loadMoreCell = cell;
        if (flag == 1) cell->loadMoreLabel()->setText(sign == 1 ? "加载中..." : kShowMore);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<WeiboStatusCell>(
        table.dequeueReusableCellWithIdentifier(WeiboStatusCell::kClassName));
    if (!cell) cell = WeiboStatusCell::initCell();
    const Json& status = data[size_t(path.row)];
    cell->showStatus(status);
    return cell;
}

// contentHeight includes 80 for a picture, taken off again when the post has none. If it gives
// 200, a plain post gets 120; a post forwarding one with a box of 150 gets 270, or 190 when the
// forwarded post has no picture either. A post with its own picture returns before any forwarded
// post is considered.
double OfficialWeiboView::statusHeight(const Json& status) {
    sampleCell.setContent(WeiboStatusFields::text(status));
    const double withPhoto = sampleCell.contentHeight();
    if (WeiboStatusFields::thumbnail(status)) return withPhoto;
    const Json* retweeted = WeiboStatusFields::retweeted(status);
    if (!retweeted) return withPhoto - 80;
    sampleCell.setContent1(WeiboStatusFields::forwardedText(*retweeted));
    const double box = sampleCell.contentHeight1();
    return withPhoto - 80 + (WeiboStatusFields::thumbnail(*retweeted) ? box : box - 80);
}

std::optional<double> OfficialWeiboView::heightForRowAtIndexPath(TableView&, IndexPath path) {
    if (flag == 0 || path.row >= int(data.size())) return LoadMoreCell::kHeight;
    return statusHeight(data[size_t(path.row)]);
}

void OfficialWeiboView::didSelectRowAtIndexPath(TableView& table, IndexPath path) {
    if (flag == 1) {
        if (path.row >= int(data.size())) {
            // Set before loadMore, which may end at once, on an empty list or a refused request,
            // and then puts the old text back.
            if (loadMoreCell) loadMoreCell->loadMoreLabel()->setText("加载中...");
            loadMore();
        } else {
            GlobalNaviAction::PushController(DetailStatusViewController::initWithIDString(
                WeiboStatusFields::idText(data[size_t(path.row)])));
        }
    }
    table.deselectRowAtIndexPath(path, true);
}

// The client's address identifies the request. engine_ never sits in a slot, so its callbacks come
// out as Dropped, like those of a replaced client.
OfficialWeiboView::RequestKind OfficialWeiboView::takeRequest(WeiboApiClient& client) {
    auto take = [](std::unique_ptr<WeiboApiClient>& slot) { releaseAfterThisTurn(slot); };
    if (&client == refreshRequest_.get()) {
        take(refreshRequest_);
        return RequestKind::Refresh;
    }
    if (&client == moreRequest_.get()) {
        take(moreRequest_);
        return RequestKind::More;
    }
    return RequestKind::Dropped;
}

void OfficialWeiboView::stopIndicator() {
    if (indicatorView->isAnimating()) indicatorView->stopAnimating();
}

void OfficialWeiboView::moreEnded() {
    sign = 0;
    if (loadMoreCell && flag == 1) loadMoreCell->loadMoreLabel()->setText(kShowMore);
}

void OfficialWeiboView::refreshAnswered(const WeiboApiRequest& request, const Json& result) {
    stopIndicator();
    if (isTimelineAnswer(request, result)) {
        data = statusesOf(result);
        // After an empty answer the old id stays, but loadMore stops at an empty list before using
        // it.
        if (!data.empty()) idString = WeiboStatusFields::idText(data.back());
        // Has to precede reloadData: with flag still 0, heightForRowAtIndexPath would give every
        // post the height of the load-more row.
        flag = 1;
        weiboStatus->reloadData();
    }
    doneLoadingTableViewData();
}

void OfficialWeiboView::moreAnswered(const WeiboApiRequest& request, const Json& result) {
    stopIndicator();
    if (isTimelineAnswer(request, result)) {
        // The page starts at the max_id post, which the list already ends with.
        more.clear();
        for (const Json& status : statusesOf(result)) {
            // If the list ends with post 50 and the page brings 50, 49 and 48, only 49 and 48 are
            // added.
            if (WeiboStatusFields::idText(status) != moreMaxID_) more.push_back(status);
        }
        appendTableWith(more);
    }
    moreEnded();
}

void OfficialWeiboView::engineRequestDidSucceed(WeiboApiClient& client, const WeiboApiRequest& request,
                                                const Json& result) {
    switch (takeRequest(client)) {
        case RequestKind::Refresh:
            return refreshAnswered(request, result);
        case RequestKind::More:
            return moreAnswered(request, result);
        case RequestKind::Dropped:
            return;
    }
}

// The listed posts stay as they were, and the emptied slot and sign let the user ask again.
void OfficialWeiboView::engineRequestDidFail(WeiboApiClient& client, const WeiboApiRequest&,
                                             const std::string& error) {
    const RequestKind kind = takeRequest(client);
    if (kind == RequestKind::Dropped) return;
    stopIndicator();
    logMessage("weibo timeline request failed: " + error, LogLevel::Warning);
    WeiboAlert::show("请求失败！");
    doneLoadingTableViewData();
    if (kind == RequestKind::More) moreEnded();
}

// A request refused for want of a login ends like a failed one, without a second alert.
void OfficialWeiboView::engineNotAuthorized(WeiboApiClient& client) {
    const RequestKind kind = takeRequest(client);
    if (kind == RequestKind::Dropped) return;
    stopIndicator();
    doneLoadingTableViewData();
    if (kind == RequestKind::More) moreEnded();
}

// The override hides the base handling, so it is called by name first. The second call then ends
// the request; without it a filled slot or sign would keep loadMore from starting.
void OfficialWeiboView::engineAuthorizeExpired(WeiboApiClient& client) {
    WeiboLoginCallbacks::engineAuthorizeExpired(client);
    engineNotAuthorized(client);
}

WeiboLoginCallbacks::AlertAnswer OfficialWeiboView::loggedOutAnswer() {
    return {kLoggedOutTag, this, shared_from_this()};
}

// Buttons count from 0: in the log-out question the cancel button is 0 and the confirming one is
// 1, while the logged-out alert is answered with 0. The tag keeps the two apart.
void OfficialWeiboView::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    if (alert.tag() == kLogOutQuestionTag && buttonIndex == 1) callLogOut();
    if (alert.tag() == kLoggedOutTag && buttonIndex == 0 && delegate1) delegate1->gotoAuthorizeView();
}
