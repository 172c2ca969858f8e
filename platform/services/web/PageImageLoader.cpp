/*
 * Turns picture addresses into bytes by a route chosen from the scheme, each route ending in
 * answer(), which settles the books and calls the owner's callback. Results known at once are
 * posted to the main loop, files are read in the background and handed back to the main thread,
 * and http(s) goes through the shared transport. Answers on their way hold the state weakly, so
 * one arriving after the loader is gone does nothing.
 */
#include "platform/services/web/PageImageLoader.h"

#include "platform/core/Base64.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/PercentEscape.h"
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace platform {

namespace {

// Whether the address starts with "scheme:", in any case.
bool hasScheme(std::string_view url, std::string_view scheme) {
    // The scheme must be given in lower case, as only the address's letters are lowered. The
    // length test comes first to keep the look at the colon inside the address.
    return url.size() > scheme.size() && url[scheme.size()] == ':' &&
           std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Only "file:///path": "file://otherhost/..." and relative paths are no files of ours.
std::optional<std::filesystem::path> localPath(const std::string& url) {
    constexpr std::string_view kPrefix = "file://";
    if (!hasScheme(url, "file") || url.size() <= kPrefix.size() || url.compare(4, 3, "://") != 0)
        return std::nullopt;
    const std::string path = url.substr(kPrefix.size());
    if (path.front() != '/') return std::nullopt;
    return std::filesystem::path(path.substr(0, path.find_first_of("?#")));
}

bool endsWithBase64(std::string_view header) {
    constexpr std::string_view kMark = ";base64";
    return header.size() >= kMark.size() &&
           std::equal(kMark.begin(), kMark.end(), header.end() - kMark.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

std::optional<Bytes> dataUrlBytes(const std::string& url) {
    if (!hasScheme(url, "data") || url.size() > HttpTransport::kMaxBodyLength) return std::nullopt;
    const std::string_view rest = std::string_view(url).substr(5);
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view data = rest.substr(comma + 1);
    // In "data:image/png;base64,AAAA" the header is "image/png;base64" and the data "AAAA";
    // without the mark the data is percent-escaped text.
    if (endsWithBase64(rest.substr(0, comma))) {
        std::string text(data);
        std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        return base64Decode(text);
    }
    const std::optional<std::string> bytes = percentDecodeBytes(data);
    if (!bytes) return std::nullopt;
    return bytesOf(*bytes);
}

struct PageImageLoader::State {
    Arrived arrived;
    std::unordered_set<std::string> asked;  // every address asked for, answered or not
    std::unordered_map<std::string, HttpTransport::TransferId> transfers;  // the http(s) ones under way
    int pending = 0;
};

PageImageLoader::PageImageLoader(Arrived arrived) : state_(std::make_shared<State>()) {
    state_->arrived = std::move(arrived);
}

// The transfers are given up before the state goes, so no answer finds it.
PageImageLoader::~PageImageLoader() {
    // The map is emptied before the loop, so an answer erasing its entry meanwhile could not upset
    // the iteration.
    for (const auto& [url, id] : std::exchange(state_->transfers, {})) HttpTransport::shared().cancel(id);
}

void PageImageLoader::fetch(const std::string& url) {
    State& state = *state_;
    if (!state.asked.insert(url).second) return;
    ++state.pending;
    // The address is already in the set, so the 300th is still fetched and the 301st is answered
    // with nothing. It was also counted as pending, which its posted answer takes back.
    if (static_cast<int>(state.asked.size()) > kMaxPictures) return post(url, std::nullopt);
    if (hasScheme(url, "http") || hasScheme(url, "https")) return get(url);
    if (hasScheme(url, "file")) return readFile(url);
    if (hasScheme(url, "data")) return post(url, dataUrlBytes(url));
    post(url, std::nullopt);  // no scheme a picture comes by
}

int PageImageLoader::pending() const {
    return state_->pending;
}

void PageImageLoader::answer(const std::weak_ptr<State>& weak, const std::string& url,
                             std::optional<Bytes> bytes) {
    // Holding the state here keeps it, and the callback running from it, alive even if that
    // callback destroys the loader.
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    state->transfers.erase(url);
    --state->pending;
    // Called last, so the callback finds pending() already lowered and may fetch again.
    if (state->arrived) state->arrived(url, std::move(bytes));
}

void PageImageLoader::post(const std::string& url, std::optional<Bytes> bytes) {
    RunLoop::main().post([weak = std::weak_ptr(state_), url, bytes = std::move(bytes)]() mutable {
        answer(weak, url, std::move(bytes));
    });
}

// Off the main thread: a picture file may be tens of megabytes.
void PageImageLoader::readFile(const std::string& url) {
    const std::optional<std::filesystem::path> path = localPath(url);
    if (!path) return post(url, std::nullopt);
    // The background work touches only its own copies; the state is locked and changed back on the
    // main thread.
    dispatchBackground([weak = std::weak_ptr(state_), url, path = *path] {
        std::optional<Bytes> bytes = readFileOfAtMost(path, HttpTransport::kMaxBodyLength);
        dispatchMain(
            [weak, url, bytes = std::move(bytes)]() mutable { answer(weak, url, std::move(bytes)); });
    });
}

void PageImageLoader::get(const std::string& url) {
    state_->transfers[url] = httpGetBytes(
        url,
        [weak = std::weak_ptr(state_), url](std::optional<Bytes> bytes) {
            answer(weak, url, std::move(bytes));
        },
        HttpPriority::Background);
}

}  // namespace platform
