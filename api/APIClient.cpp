/*
 * Sends form POSTs and turns each HTTP response into one Outcome for the caller. Both post
 * overloads meet in the one that takes a reader: it builds the request and gets a response from
 * the transport or from the local answerer. Then deliver has accept judge it, passes the Outcome
 * to the reader and queues the task the reader returns on the main thread. The local answerer is
 * shared by all clients and guarded by a mutex, while a client's own URL and headers are set once
 * in its constructor.
 */
#include "api/APIClient.h"

#include "api/ApiConfig.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/Dispatch.h"
#include "platform/core/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <optional>
#include <string_view>

namespace {

// The trailing "/" is needed: isUsableBaseURL turns down a URL without it, and post appends the
// path directly.
std::string baseURLOfServer() {
    return "http://" + ApiServerHost() + "/QTLNKAPIServer/";
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool isUsableBaseURL(std::string_view url) {
    const std::string lower = lowerCase(url);
    const size_t schemeEnd = lower.starts_with("http://") ? 7 : lower.starts_with("https://") ? 8 : 0;
    if (schemeEnd == 0 || !url.ends_with('/')) return false;
    const std::string_view host = url.substr(schemeEnd, url.find('/', schemeEnd) - schemeEnd);
    const bool printable = std::ranges::all_of(url, [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    return !host.empty() && printable;
}

std::string acceptLanguage(const platform::BundleInfo& info) {
    std::string languages;
    // Each language brings its own separator, so "zh-Hans" gives "zh-Hans, en-us;q=0.8" and an
    // empty list leaves just the English fallback.
    for (const std::string& language : info.preferredLanguages) languages += language + ", ";
    return languages + "en-us;q=0.8";
}

std::string userAgent(const platform::BundleInfo& info) {
    // The bundle identifier stands in only when the executable name is absent; a name that is
    // present but empty is kept.
    const std::string name = info.executableName.value_or(info.bundleIdentifier.value_or(""));
    const double scale = info.screenScale > 0 ? info.screenScale : 1.0;
    return name + "/" + info.version.value_or("") + " (" + info.deviceModel + "; iOS " + info.systemVersion +
           "; Scale/" + platform::formatFixed(scale, 2) + ")";
}

// The media type without its parameters, as the answer's "Content-Type" names it; an answer without
// one counts as bytes of no particular kind.
bool isJsonContentType(std::string_view contentType) {
    static constexpr std::array<std::string_view, 3> kJsonTypes = {"application/json", "text/json",
                                                                   "text/javascript"};
    // "Application/JSON; charset=utf-8" becomes "application/json". Without a ";" the whole value
    // is taken, since find then gives npos.
    std::string mediaType = lowerCase(contentType.substr(0, contentType.find(';')));
    std::erase_if(mediaType, [](unsigned char c) { return std::isspace(c); });
    return std::ranges::find(kJsonTypes, mediaType) != kJsonTypes.end();
}

APIClient::Outcome failed(APIClient::Failure failure, std::string error) {
    return {failure, platform::Json(), std::move(error)};
}

// A page of another type stands where the server's answer should be (a portal's or a proxy's), so the
// server was not reached. A body that is not JSON is no answer either, but the caller may tell it
// apart: it came from the server. The response is taken whole, so its body is let go once parsed,
// before anything is made of the answer.
APIClient::Outcome accept(platform::HttpResponse response, std::size_t maxLength) {
    using enum APIClient::Failure;
    // Length comes first, so an overlong error page is TooLong, not NoAnswer. The size is compared
    // here as well because a local answerer's response has not passed through the transport; a
    // body of exactly maxLength bytes is accepted.
    if (response.bodyTooLong || response.body.size() > maxLength)
        return failed(TooLong, "the body is longer than " + std::to_string(maxLength) + " bytes");
    if (response.isTransportFailure()) return failed(NoAnswer, *response.transportError);
    if (!response.isSuccessStatus())
        return failed(NoAnswer, "HTTP status " + std::to_string(response.status));
    // Must stay ahead of the content type check, or an empty success without a Content-Type would
    // count as NoAnswer.
    if (response.body.empty()) return {};
    if (!isJsonContentType(response.contentType))
        return failed(NoAnswer, "unacceptable content type " + response.contentType);
    std::optional<platform::Json> parsed = platform::Json::parse(response.body);
    if (!parsed) return failed(NotJson, "the body is not JSON");
    if (!(parsed->isObject() || parsed->isArray())) return {};
    return {std::nullopt, std::move(*parsed), {}};
}

// Judges the response where it arrives, lets the reader make what it needs of it there, and hands
// the reader's task to the main thread.
void deliver(platform::HttpResponse response, std::size_t maxLength, APIClient::OffMainReader read) {
    // The reader runs right here, on whatever thread called deliver; only the task it returns
    // waits for the main thread.
    platform::dispatchMain(read(accept(std::move(response), maxLength)));
}

std::mutex localAnswererMutex;
APIClient::LocalAnswerer localAnswerer;  // guarded by localAnswererMutex

// Returns a copy, so the lock is released before the answerer runs and an answerer may itself call
// answerLocally without deadlock.
APIClient::LocalAnswerer currentLocalAnswerer() {
    const std::lock_guard lock(localAnswererMutex);
    return localAnswerer;
}

}  // namespace

void APIClient::answerLocally(LocalAnswerer answerer) {
    const std::lock_guard lock(localAnswererMutex);
    localAnswerer = std::move(answerer);
}

APIClient::APIClient(std::string baseURL, platform::HttpHeaders headers)
    : baseURL_(std::move(baseURL)), headers_(std::move(headers)) {}

std::shared_ptr<APIClient> APIClient::sharedClient() {
    // Built on the first call and kept: a host set later does not reach this client, and a null
    // result for an unusable URL stays null too.
    static const std::shared_ptr<APIClient> client = initWithBaseURL(baseURLOfServer());
    return client;
}

std::shared_ptr<APIClient> APIClient::sharedClient2() {
    // A static of its own, so this is a separate object that reads the host at its own first use.
    static const std::shared_ptr<APIClient> client = initWithBaseURL(baseURLOfServer());
    return client;
}

std::shared_ptr<APIClient> APIClient::initWithBaseURL(std::string baseURL) {
    if (!isUsableBaseURL(baseURL)) return nullptr;
    const platform::BundleInfo& info = platform::BundleInfo::main();
    platform::HttpHeaders headers{{"Accept", "application/json"},
                                  {"Accept-Language", acceptLanguage(info)},
                                  {"User-Agent", userAgent(info)}};
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<APIClient>(new APIClient(std::move(baseURL), std::move(headers)));
}

void APIClient::post(const std::string& path, std::optional<platform::FormFields> parameters,
                     SuccessHandler success, FailureHandler failure, AnswerSize size) const {
    // The handlers move into the reader and from there into the main-thread task, so this reader
    // can be called only once. At most one handler runs, and an empty one is skipped.
    post(path, std::move(parameters), size,
         [success = std::move(success), failure = std::move(failure)](Outcome outcome) mutable {
             return [success = std::move(success), failure = std::move(failure),
                     outcome = std::move(outcome)]() mutable {
                 if (outcome.failure) {
                     if (failure) failure(*outcome.failure, outcome.error);
                 } else if (success) {
                     success(std::move(outcome.answer));
                 }
             };
         });
}

void APIClient::post(const std::string& path, std::optional<platform::FormFields> parameters, AnswerSize size,
                     OffMainReader read) const {
    platform::HttpRequest request = platform::formPost(baseURL_ + path, parameters, headers_);
    const std::size_t maxLength = maxAnswerLength(size);
    // The transport gets the same limit that accept applies later, so the two cannot disagree.
    request.maxBodyLength = maxLength;
    // With an answerer installed, the answer, the parsing and the reader all run inside this call,
    // on the caller's thread.
    if (const LocalAnswerer answerer = currentLocalAnswerer())
        return deliver(answerer(request), maxLength, std::move(read));
    // The completion captures the limit and the reader but not this client, so the client may be
    // gone when the response arrives.
    platform::HttpTransport::shared().sendCompletingOnWorker(
        std::move(request), [maxLength, read = std::move(read)](platform::HttpResponse response) mutable {
            deliver(std::move(response), maxLength, std::move(read));
        });
}
