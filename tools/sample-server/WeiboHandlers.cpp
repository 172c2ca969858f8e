/*
 * Plays a microblog's open API: a login that trades a code for a token, and calls that read, add
 * and look up statuses and users. All handlers that need memory share one WeiboState, whose mutex
 * guards its maps, posts and counters. A client goes through the allow link, then the token
 * request, and sends the token with each "/2/" call, where it is checked before the call's own
 * work. The posts are made on first use, new ones go in front, and nothing is written to disk.
 */
#include "tools/sample-server/WeiboHandlers.h"

#include "platform/core/BundleInfo.h"
#include "platform/core/Date.h"
#include "platform/core/Hash.h"
#include "platform/core/Json.h"
#include "platform/core/PercentEscape.h"
#include "tools/sample-server/CityClock.h"
#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

constexpr std::int64_t kAccountID = 2803301701;
constexpr const char* kAccountName = "敦梅交警";
// Made-up posts count down from this id and new ones count up from just above it, so the two
// ranges never meet.
constexpr std::int64_t kNewestStatusID = 4100000000000000;
// With the default count of 20 these posts fill pages of 20, 20 and 5, if the client asks for each
// next page with a max_id one below the last id it has.
constexpr int kStatusCount = 45;
constexpr int kTokenLifetimeSeconds = 157679999;  // five years, as the open API gives its own apps
constexpr int kMaxCount = 100;

struct Token {
    std::string uid;
    // Taken from the steady clock, so setting the system's time neither ends a token early nor
    // prolongs it.
    std::chrono::steady_clock::time_point expires;
};

// What the server learns while it runs: codes waiting for their token, tokens, new posts.
struct WeiboState {
    // Guards every field below. It is not recursive, so a function that holds it must not call
    // another that locks it, such as refusal().
    std::mutex mutex;
    std::map<std::string, std::string> codes;  // code → client id
    std::map<std::string, Token> tokens;
    // Empty means not made yet: timeline, showStatus and post each fill the list when they find it
    // so.
    std::vector<Json> statuses;  // newest first
    std::int64_t nextID = kNewestStatusID + 1;
    // Goes into the hash of each code, so a client that logs in twice gets two different codes.
    unsigned issued = 0;
};

// "Sat Dec 12 09:05:00 +0800 2026", the open API's way.
std::string weiboTime(int minutesBefore) {
    // The list starts at Thursday so that days since 1970 modulo 7 is the index itself: day 20799
    // leaves 2, which is "Sat".
    static const char* kDays[] = {"Thu", "Fri", "Sat", "Sun",
                                  "Mon", "Tue", "Wed"};  // 1970-01-01 was a Thursday
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Times count back from this fixed moment, not from the real clock, so the posts read the same
    // on every run. With minutesBefore 25 the result shows 09:05:00.
    const platform::Date now = platform::Date::fromComponents(2026, 12, 12, 9, 30, 0, kCityZone);
    const platform::Date date = now.addingSeconds(-60.0 * minutesBefore);
    const auto parts = platform::componentsOf(date, kCityZone);
    // The zone's offset is added before dividing so that the day changes at the city's midnight;
    // otherwise the weekday could disagree with the date beside it.
    const long days = long((date.secondsSince1970 + kCityZone.secondsFromGMT) / 86400);
    // Months count from 1, hence the - 1. The text "+0800" is written out, so it fits only while
    // kCityZone is eight hours ahead.
    return std::string(kDays[days % 7]) + " " + kMonths[parts.month - 1] + " " + std::to_string(parts.day) +
           " " + platform::formatDate(date, "HH:mm:ss", kCityZone) + " +0800 " + std::to_string(parts.year);
}

Json user(std::int64_t id, const std::string& name) {
    return Json::object({{"id", Json(std::int64_t(id))},
                         {"idstr", std::to_string(id)},
                         {"screen_name", name},
                         {"name", name}});
}

Json status(const Request& request, std::int64_t id, const std::string& text, int minutesBefore,
            bool picture) {
    Json made = Json::object({{"id", Json(std::int64_t(id))},
                              {"idstr", std::to_string(id)},
                              {"created_at", weiboTime(minutesBefore)},
                              {"text", text},
                              {"user", user(kAccountID, kAccountName)}});
    // A post without a picture lacks both keys altogether; they are not sent as null or empty
    // text.
    if (picture) {
        made.set("thumbnail_pic", addressOn(request, "/weibo/pictures/thumbnail.jpg"));
        made.set("bmiddle_pic", addressOn(request, "/weibo/pictures/bmiddle.jpg"));
    }
    return made;
}

std::vector<Json> officialStatuses(const Request& request) {
    const auto& roads = cityMap().roads;
    std::vector<Json> made;
    for (int index = 0; index < kStatusCount; ++index) {
        // The roads take turns over the posts, so the map must hold at least one: the remainder by
        // zero is undefined.
        const std::string& road = roads[size_t(index) % roads.size()].name;
        // Posts lie 95 minutes apart: index 0 is 12 minutes old, index 1 is 107, and the last,
        // index 44, is 4192, close to three days.
        const int minutes = index * 95 + 12;
        // Ids fall as posts get older, which paging by max_id relies on. The step of 1000 leaves
        // room for a forwarded post's id, one below that of the post around it.
        const std::int64_t id = kNewestStatusID - std::int64_t(index) * 1000;
        Json post =
            status(request, id, "【路况】" + road + "车流量较大，通行缓慢，请绕行。#" + kAccountName + "#",
                   minutes, index % 3 == 0);
        // Index 2, 7, 12 and so on become forwards: the text is replaced and the road news moves
        // into the inner post, 30 minutes older. The picture rule above still applies to the outer
        // post, so index 12 has a picture of its own.
        if (index % 5 == 2) {
            post.set("text", std::string("转发微博：提醒市民雨雪天气注意安全。"));
            Json forwarded =
                status(request, id - 1, road + "养护施工，占用一条车道。", minutes + 30, index % 2 == 0);
            // status() names the official account as the author, so the inner post's user has to
            // be replaced.
            forwarded.set("user", user(1900000001, "敦梅发布"));
            post.set("retweeted_status", forwarded);
        }
        made.push_back(std::move(post));
    }
    return made;
}

Answer apiError(int status, const Request& request, const std::string& error, int code) {
    // The HTTP status and the API's own error code are separate: an expired token gives 403 with
    // 21327 in the body. The parameter "status" hides the function of that name here.
    Answer answer = Answer::withEnvelope(
        Json::object({{"error", error}, {"error_code", code}, {"request", request.path}}));
    answer.status = status;
    return answer;
}

// The token's user, or the error answer of the open API.
std::optional<Answer> refusal(WeiboState& state, const Request& request) {
    const auto token = request.field("access_token");
    std::lock_guard lock(state.mutex);
    // A missing token takes the same way as an unknown one, so both are answered with 21332.
    const auto found = token ? state.tokens.find(*token) : state.tokens.end();
    if (found == state.tokens.end()) return apiError(403, request, "invalid_access_token", 21332);
    if (std::chrono::steady_clock::now() >= found->second.expires)
        return apiError(403, request, "expired_token", 21327);
    // No answer means the call may go on. The lock ends with this function, which lets the call's
    // own code take it again.
    return std::nullopt;
}

std::optional<std::int64_t> wholeNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        size_t used = 0;
        const long long value = std::stoll(*text, &used);
        // stoll stops at the first character that does not fit, so "12abc" would pass as 12;
        // comparing the characters used, 2, with the length, 5, turns it away.
        if (used != text->size()) return std::nullopt;
        return value;
    } catch (...) {
        // stoll throws both for text without a number and for one out of range; either counts as
        // no number, so callers fall back to their defaults or find nothing.
        return std::nullopt;
    }
}

std::string redirectWith(const std::string& redirectUri, const std::string& query) {
    // A redirect address that already has a query is extended: "/done" becomes "/done?code=..."
    // and "/done?x=1" becomes "/done?x=1&code=...".
    return redirectUri + (redirectUri.find('?') == std::string::npos ? "?" : "&") + query;
}

// The one application registered with this open API is the app of the bundle beside the server, so
// the authorisation page names it as its package does.
std::string registeredAppName() {
    return platform::BundleInfo::main().displayName.value_or("该应用");
}

std::string authorizePage(const Request& request) {
    // Both values are escaped because the redirect address may hold "?" or "&" of its own, which
    // would otherwise split it into several fields of the allow and deny links.
    const std::string query =
        "client_id=" + platform::escapeUrlComponent(request.field("client_id").value_or("")) +
        "&redirect_uri=" + platform::escapeUrlComponent(request.field("redirect_uri").value_or(""));
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>微博登录</title><style>"
           "html,body{background-color:#f2f2f2}body{margin:0;font-size:16px}"
           ".bar{background-color:#e6162d;color:white;padding:12px;font-size:18px;font-weight:bold}"
           ".card{background-color:white;margin:16px;padding:16px;border:1px solid #dddddd}"
           ".allow{display:block;background-color:#e6162d;color:white;text-align:center;padding:12px;"
           "margin:16px;text-decoration:none;font-weight:bold}"
           ".deny{display:block;color:#666666;text-align:center;padding:8px;text-decoration:none}"
           "</style></head><body><div class=\"bar\">微博</div><div class=\"card\"><p>" +
           registeredAppName() +
           "将获得以下权限：</p><p>获得你的个人信息、好友关系<br>分享内容到你的微博</p></div>"
           "<a class=\"allow\" id=\"allow\" href=\"/oauth2/authorize/allow?" +
           query + "\">授权</a><a class=\"deny\" id=\"deny\" href=\"/oauth2/authorize/deny?" + query +
           "\">取消</a></body></html>";
}

void registerLogin(SampleServer& server, const std::shared_ptr<WeiboState>& state) {
    server.handle("/oauth2/authorize", [](const Request& request) {
        return Answer::raw(200, "text/html; charset=utf-8", authorizePage(request));
    });
    server.handle("/oauth2/authorize/allow", [state](const Request& request) {
        const std::string clientID = request.field("client_id").value_or("");
        std::lock_guard lock(state->mutex);
        // The first code for client X is the hash of "X/code/1". The counter is raised under the
        // lock, so two logins at once cannot get the same number.
        const std::string code = platform::md5Hex(clientID + "/code/" + std::to_string(++state->issued));
        // The client id is kept with the code so that the token request can be held to the client
        // the code was given to.
        state->codes[code] = clientID;
        return Answer::redirect(302,
                                redirectWith(request.field("redirect_uri").value_or(""), "code=" + code));
    });
    server.handle("/oauth2/authorize/deny", [](const Request& request) {
        return Answer::redirect(302, redirectWith(request.field("redirect_uri").value_or(""),
                                                  "error=access_denied&error_code=21330"));
    });
    server.handle("/oauth2/access_token", [state](const Request& request) {
        const std::string code = request.field("code").value_or("");
        std::lock_guard lock(state->mutex);
        const auto found = state->codes.find(code);
        // The end test must come first, since the next one reads the entry. A refused request
        // leaves the code in place, so the client can try again with it.
        if (found == state->codes.end() || found->second != request.field("client_id").value_or("") ||
            request.field("client_secret").value_or("").empty())
            return apiError(400, request, "invalid_grant", 21325);
        state->codes.erase(found);  // a code is good for one token
        // Derived from the request's own copy of the code, so erasing the map entry above does no
        // harm. Each code differs, and so does its token.
        const std::string token = "2.00" + platform::md5Hex(code + "/token");
        state->tokens[token] = {std::to_string(kAccountID), std::chrono::steady_clock::now() +
                                                                std::chrono::seconds(kTokenLifetimeSeconds)};
        // The lifetime goes out twice, as text in "remind_in" and as a number in "expires_in".
        return Answer::withEnvelope(Json::object({{"access_token", token},
                                                  {"remind_in", std::to_string(kTokenLifetimeSeconds)},
                                                  {"expires_in", kTokenLifetimeSeconds},
                                                  {"uid", std::to_string(kAccountID)}}));
    });
}

Answer timeline(WeiboState& state, const Request& request) {
    // A missing or unreadable count gives 20, 0 gives 1 and 500 gives 100. Clamping comes before
    // the cast, so a huge value cannot overflow the int.
    const int count =
        int(std::clamp<std::int64_t>(wholeNumber(request.field("count")).value_or(20), 1, kMaxCount));
    const auto maxID = wholeNumber(request.field("max_id"));
    Json page = Json::array();
    std::lock_guard lock(state.mutex);
    // Filled under the lock, so two first calls cannot both make the list. The picture addresses
    // in these posts are built for the request that fills it and are kept for later ones.
    if (state.statuses.empty()) state.statuses = officialStatuses(request);
    for (const Json& post : state.statuses) {
        if (int(page.size()) == count) break;
        // The post with max_id itself is still included; newer ones are skipped and do not count
        // towards the page.
        if (maxID && post["id"].asInteger().value_or(0) > *maxID) continue;
        page.push(post);
    }
    // The total is that of the whole list, not of this page: 45 until something is posted.
    return Answer::withEnvelope(
        Json::object({{"statuses", page}, {"total_number", int(state.statuses.size())}}));
}

Answer showStatus(WeiboState& state, const Request& request) {
    const auto id = wholeNumber(request.field("id"));
    std::lock_guard lock(state.mutex);
    if (state.statuses.empty()) state.statuses = officialStatuses(request);
    for (const Json& post : state.statuses) {
        // Without a readable id nothing matches and the error below is the answer. Only the list's
        // own posts are compared, so the id of a forwarded inner post is not found.
        if (id && post["id"].asInteger().value_or(0) == *id) return Answer::withEnvelope(post);
    }
    return apiError(400, request, "target weibo does not exist!", 20101);
}

Answer atUsers(const Request& request) {
    const std::string q = request.field("q").value_or("");
    Json users = Json::array();
    const std::pair<std::int64_t, std::string> known[] = {{kAccountID, kAccountName},
                                                          {1900000001, "敦梅发布"},
                                                          {1900000002, "敦梅交通广播"},
                                                          {1900000003, "敦梅气象"}};
    for (const auto& [id, name] : known) {
        // An empty text is found in every name, so without the first test an empty search would
        // suggest all the users. "敦梅" finds all four, "气象" only the last.
        if (!q.empty() && name.find(q) != std::string::npos)
            users.push(Json::object({{"uid", Json(std::int64_t(id))}, {"nickname", name}, {"remark", ""}}));
    }
    return Answer::withEnvelope(users);
}

Answer post(WeiboState& state, const Request& request, bool withPicture) {
    const std::string text = request.field("status").value_or("");
    // Both checks come before the lock and before an id is taken, so a refused post leaves no
    // trace.
    if (text.empty()) return apiError(400, request, "content is null!", 20008);
    // The picture only has to be there. Its data is not stored; the new post names the same two
    // drawn pictures as the others.
    if (withPicture && request.field("pic").value_or("").empty())
        return apiError(400, request, "pic is null!", 20007);
    std::lock_guard lock(state.mutex);
    // Has to happen before the insert: a list holding only the new post would no longer be empty,
    // and the official posts would never be made.
    if (state.statuses.empty()) state.statuses = officialStatuses(request);
    Json made = status(request, state.nextID++, text, 0, withPicture);
    // Going in at the front keeps the list newest first, the order in which timeline cuts its
    // pages.
    state.statuses.insert(state.statuses.begin(), made);
    return Answer::withEnvelope(made);
}

Answer showUser(const Request& request) {
    const auto uid = request.field("uid");
    const auto name = request.field("screen_name");
    // Either field alone is enough. The other users that at_users suggests are not known here and
    // get the error.
    if ((uid && *uid == std::to_string(kAccountID)) || (name && *name == kAccountName))
        return Answer::withEnvelope(user(kAccountID, kAccountName));
    return apiError(400, request, "User does not exists!", 20003);
}

// Every API call checks its token first.
void handleApi(SampleServer& server, const std::shared_ptr<WeiboState>& state, const std::string& path,
               std::function<Answer(WeiboState&, const Request&)> answer) {
    server.handle(path, [state, answer](const Request& request) {
        // refusal() has released the mutex by the time the answer runs, so answers lock it
        // themselves where they touch the state.
        if (auto refused = refusal(*state, request)) return *refused;
        return answer(*state, request);
    });
}

platform::Bytes drawPicture(int width, int height) {
    PictureCanvas canvas(width, height, {0.9, 0.32, 0.2});
    // Places and sizes are fractions of the canvas, so both pictures, 160 by 120 and 560 by 420,
    // show the same scene; the text is about 19 high in one and 67 in the other.
    canvas.fillCircle(width * 0.75, height * 0.3, height * 0.25, {1, 1, 1, 0.25});
    canvas.text(width * 0.08, height * 0.4, "路况提示", height * 0.16, {1, 1, 1}, true);
    return canvas.jpeg(0.8);
}

}  // namespace

void registerWeiboHandlers(SampleServer& server) {
    // Each handler keeps its own shared pointer, so the state outlives this function. Every
    // registration makes a new state, so two servers share neither tokens nor posts.
    const auto state = std::make_shared<WeiboState>();
    registerLogin(server, state);
    handleApi(server, state, "/2/statuses/user_timeline.json", timeline);
    handleApi(server, state, "/2/statuses/show.json", showStatus);
    handleApi(server, state, "/2/search/suggestions/at_users.json",
              [](WeiboState&, const Request& r) { return atUsers(r); });
    handleApi(server, state, "/2/statuses/update.json",
              [](WeiboState& s, const Request& r) { return post(s, r, false); });
    handleApi(server, state, "/2/statuses/upload.json",
              [](WeiboState& s, const Request& r) { return post(s, r, true); });
    // The display-name lookup sends its token and the app key as "source".
    handleApi(server, state, "/2/users/show.json", [](WeiboState&, const Request& r) { return showUser(r); });
    // These two paths are the ones status() writes into posts with a picture; they have to change
    // together.
    serveDrawnPicture(server, "/weibo/pictures/thumbnail.jpg", [] { return drawPicture(160, 120); });
    serveDrawnPicture(server, "/weibo/pictures/bmiddle.jpg", [] { return drawPicture(560, 420); });
}

}  // namespace sampleserver
