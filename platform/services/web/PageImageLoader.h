#pragma once
#include "platform/core/Bytes.h"
#include "platform/net/HttpTransport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Fetches one page's pictures: each distinct address once, at most kMaxPictures, data: addresses decoded
// without a fetch, file: ones read within a bound; http(s) ones at background priority on the shared
// transport (after the app's own requests). Arrivals are handed over on the main thread. Destroying the
// loader gives up every fetch it started. Main thread only.
class PageImageLoader {
public:
    // A page showing more is a gallery no phone screen needs all of; the rest show as missing pictures.
    static constexpr int kMaxPictures = 300;
    using Arrived = std::function<void(const std::string& url, std::optional<Bytes> bytes)>;

    explicit PageImageLoader(Arrived arrived);
    ~PageImageLoader();
    PageImageLoader(const PageImageLoader&) = delete;
    PageImageLoader& operator=(const PageImageLoader&) = delete;

    // A repeated address does nothing; past the cap, or an address that cannot be fetched, is answered
    // std::nullopt (posted, never re-entrantly).
    void fetch(const std::string& url);
    // Fetches not yet answered.
    int pending() const;

private:
    struct State;

    // Hands the answer over, unless the loader is gone by then.
    static void answer(const std::weak_ptr<State>& weak, const std::string& url, std::optional<Bytes> bytes);
    // Answers on a later turn of the main loop.
    void post(const std::string& url, std::optional<Bytes> bytes);
    void readFile(const std::string& url);
    void get(const std::string& url);

    std::shared_ptr<State> state_;  // answers on their way hold it weakly
};

// The bytes a "data:[<mediatype>][;base64],<data>" address carries; nothing when it is no such address,
// is malformed, or is longer than an HTTP answer may be.
std::optional<Bytes> dataUrlBytes(const std::string& url);

}  // namespace platform
