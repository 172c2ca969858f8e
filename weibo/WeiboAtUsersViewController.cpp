/*
 * Searches users while the user types and hands the chosen nickname to a delegate. Each change to
 * a non-empty text sends a request on its own client, stored with a serial number in questions_.
 * Success and failure callbacks both pass through answered, which removes the question and reports
 * whether it was the newest, so a slow answer to an earlier text cannot replace a later one.
 * Accepted users go into data, which feeds the table. Clearing or cancelling the search drops the
 * open questions and empties the list.
 */
#include "weibo/WeiboAtUsersViewController.h"

#include "platform/core/Log.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SearchBar.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Screen.h"
#include "ui/ButtonCategory.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"
#include "ui/WeakOf.h"
#include "weibo/OfficialWeiboConfig.h"
#include "weibo/WeiboAtUsersTableViewCell.h"
#include "weibo/WeiboClients.h"
#include "weibo/WeiboSheetBar.h"
#include "weibo/getSearchStringDelegate.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr const char* kSuggestionMethod = "search/suggestions/at_users.json";

const ScreenRegistration kWeiboAtUsersViewControllerScreen{
    WeiboAtUsersViewController::kClassName, [] {
        GlobalNaviAction::presentModalViewController(WeiboAtUsersViewController::initWithAppKey(
            OfficialWeiboConfig::kAppKey, OfficialWeiboConfig::kAppSecret));
    }};

void buildWeiboAtUsersView(NibObjects& objects) {
    auto root = std::make_shared<View>(Screen::mainBounds());
    root->setBackgroundColor(Color{1, 1, 1, 1});
    WeiboSheetBar bar("@用户", "");
    auto search = std::make_shared<SearchBar>(Rect::make(0, WeiboSheetBar::kHeight, 320, SearchBar::kHeight));
    search->setPlaceholder("搜索微博用户昵称");
    search->setShowsCancelButton(true);
    // The table starts below the bar and the search field and takes the rest of the root's height;
    // its mask then follows later size changes.
    const double tableTop = WeiboSheetBar::kHeight + SearchBar::kHeight;
    auto table =
        std::make_shared<TableView>(Rect::make(0, tableTop, 320, root->bounds().height() - tableTop));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    root->addSubview(bar.view);
    root->addSubview(search);
    root->addSubview(table);
    objects.setOutlet("backButton", bar.leftButton);
    objects.setOutlet("search", search);
    objects.setOutlet("usersTable", table);
    objects.addTopLevelObject(root);
}

// The name given here is the one loadView asks the registry for, so the two have to stay the same.
const NibRegistration kWeiboAtUsersViewControllerLayout{WeiboAtUsersViewController::kClassName,
                                                        buildWeiboAtUsersView};

}  // namespace

std::shared_ptr<WeiboAtUsersViewController> WeiboAtUsersViewController::initWithAppKey(
    const std::string& key, const std::string& secret) {
    std::shared_ptr<WeiboAtUsersViewController> controller(new WeiboAtUsersViewController());
    controller->appKey = key;
    controller->appSecret = secret;
    return controller;
}

WeiboAtUsersViewController::~WeiboAtUsersViewController() = default;

void WeiboAtUsersViewController::loadView() {
    const auto objects = NibRegistry::shared().loadNibNamed(kClassName);
    // With no layout registered under the name, the base class supplies the view and the outlets
    // stay unset.
    if (!objects) return ViewController::loadView();
    setView(objects->firstObject());
    search = objects->outlet<SearchBar>("search");
    usersTable = objects->outlet<TableView>("usersTable");
    if (auto back = objects->outlet<Button>("backButton")) {
        // The controller holds the view and so the button. A strong pointer in the button's action
        // would close that ring and keep the controller alive for good.
        setClickAction(*back, [weak = weakOf(*this)] {
            if (auto self = weak.lock()) self->backButtonPressed();
        });
    }
}

void WeiboAtUsersViewController::viewDidLoad() {
    indicatorView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    indicatorView->setCenter({160, 175});
    view()->addSubview(indicatorView);
    search->cancelButton().setTitle("取消");
    search->setDelegate(this);
    usersTable->setDataSource(this);
    usersTable->setDelegate(this);
    data.clear();
    // Focus comes last, once the delegates are in place, so that the first typed text already
    // reaches this controller.
    search->becomeFirstResponder();
}

void WeiboAtUsersViewController::backButtonPressed() {
    dismissViewController(true);
}

void WeiboAtUsersViewController::searchUsersName(const std::string& text) {
    indicatorView->startAnimating();
    auto client = newWeiboClient(appKey, appSecret, this);
    WeiboApiClient* asking = client.get();
    // The question is stored before the request is sent, so a callback arriving during the call
    // already finds it. `asking` is taken beforehand because the move leaves `client` empty.
    questions_.push_back({++lastAsked_, std::move(client)});
    // The client escapes its parameters itself: the text goes as typed.
    asking->loadRequestWithMethodName(kSuggestionMethod, "GET", {{"q", text}, {"type", "0"}, {"range", "2"}});
}

// Typing "a" and then "ab" makes questions 1 and 2. If 2 is answered first, it returns true and
// its users are shown; when 1 follows, its serial is not the latest, so it returns false and the
// list stays. The indicator runs until the last open question has ended. A client that was dropped
// is not found and also gives false.
bool WeiboAtUsersViewController::answered(WeiboApiClient& client) {
    const auto found = std::find_if(questions_.begin(), questions_.end(), [&](const Question& question) {
        return question.client.get() == &client;
    });
    if (found == questions_.end()) return false;
    const bool newest = found->serial == lastAsked_;
    // The client is still inside its own callback, so it is handed over for later release before
    // erase destroys the entry. `newest` is read earlier because erase invalidates `found`.
    releaseAfterThisTurn(found->client);
    questions_.erase(found);
    if (questions_.empty() && indicatorView->isAnimating()) indicatorView->stopAnimating();
    return newest;
}

// Destroys the clients directly, which works here because the callers are search bar callbacks and
// not a client's own. lastAsked_ keeps counting, so serials do not repeat.
void WeiboAtUsersViewController::dropQuestions() {
    questions_.clear();
    if (indicatorView->isAnimating()) indicatorView->stopAnimating();
}

void WeiboAtUsersViewController::showUsers(std::vector<Json> users) {
    data = std::move(users);
    usersTable->reloadData();
}

void WeiboAtUsersViewController::engineRequestDidSucceed(WeiboApiClient& client,
                                                         const WeiboApiRequest& request, const Json& result) {
    // answered has to stand first: it removes the question whatever the answer looks like. Behind
    // the other tests, an unexpected answer would leave its question in the list and the indicator
    // running.
    if (answered(client) && request.url == WeiboApiClient::apiBase() + kSuggestionMethod && result.isArray())
        showUsers(result.items());
}

void WeiboAtUsersViewController::engineRequestDidFail(WeiboApiClient& client, const WeiboApiRequest&,
                                                      const std::string& error) {
    // Only a failure of the newest question is logged; the users already listed stay in either
    // case.
    if (answered(client)) logMessage("weibo user search failed: " + error, LogLevel::Warning);
}

std::shared_ptr<TableViewCell> WeiboAtUsersViewController::cellForRowAtIndexPath(TableView&, IndexPath path) {
    auto cell = WeiboAtUsersTableViewCell::inits();
    if (cell && path.row < int(data.size())) cell->showUser(data[size_t(path.row)]);
    return cell;
}

void WeiboAtUsersViewController::didSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    search->resignFirstResponder();
    // The receiver is held weakly, and the lock keeps it alive through the call below. A user
    // without a nickname is passed on as an empty string.
    const auto receiver = delegate.lock();
    if (!receiver || path.row >= int(data.size())) return;
    const std::string* nickname = data[size_t(path.row)]["nickname"].asString();
    receiver->getSearchString(nickname ? *nickname : std::string());
    dismissViewController(true);
}

void WeiboAtUsersViewController::scrollViewWillBeginDragging(ScrollView&) {
    search->resignFirstResponder();
}

// A cleared text asks nothing, and answers to earlier texts no longer count.
void WeiboAtUsersViewController::searchBarTextDidChange(SearchBar&, const std::string& text) {
    if (!text.empty()) return searchUsersName(text);
    dropQuestions();
    showUsers({});
}

// Only hides the keyboard, since each change of the text has already sent its own request.
void WeiboAtUsersViewController::searchBarSearchButtonClicked(SearchBar&) {
    search->resignFirstResponder();
}

// Clears everything itself instead of relying on setText to report a text change. The sheet stays
// open; the back button or a chosen user closes it.
void WeiboAtUsersViewController::searchBarCancelButtonClicked(SearchBar&) {
    search->setText("");
    dropQuestions();
    search->resignFirstResponder();
    showUsers({});
}
