#pragma once
#include "platform/services/web/wire/PageChannel.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class WebPage;
class WebScript;

// The page process's side: reads one page, lays it out, draws its slices into the shared memory, finds
// links and runs scripts against it, as the app asks, one request at a time. Pictures come from the app
// as bytes and are decoded here, within one pixel budget for the page.
class PageServer {
public:
    // `slices` is the shared memory of PageBounds::kSliceMemoryBytes the app reads drawn slices from.
    PageServer(int socket, std::uint8_t* slices);
    ~PageServer();

    // Tells the app it is ready, then answers until the app goes or asks nonsense.
    void serve();

private:
    // The answer to one request; none ends the process (a request it cannot make sense of).
    std::optional<PageMessage> answer(const PageMessage& request);
    std::optional<PageMessage> load(const Bytes& fields);
    std::optional<PageMessage> layOut(const Bytes& fields);
    std::optional<PageMessage> draw(const Bytes& fields);
    std::optional<PageMessage> linkAt(const Bytes& fields);
    std::optional<PageMessage> evaluate(const Bytes& fields);
    std::optional<PageMessage> takePicture(const Bytes& fields);
    std::optional<PageMessage> hidePicture(const Bytes& fields);
    PageMessage laidOut(PageMessageType type);

    PageChannel channel_;
    std::uint8_t* slices_;
    std::shared_ptr<WebPage> page_;
    std::unique_ptr<WebScript> script_;
    std::vector<std::string> pictures_;  // in the order the page named them, at most kMaxPictures
    std::set<std::string> named_;
    long long picturePixels_ = 0;
    // The script's view of the page's scrolling, as the app gave it with the script.
    double scrollX_ = 0, scrollY_ = 0, viewWidth_ = 0, viewHeight_ = 0;
};

}  // namespace platform
