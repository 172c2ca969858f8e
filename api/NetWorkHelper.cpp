#include "api/NetWorkHelper.h"

#include "platform/core/Dispatch.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/draw/Image.h"

#include <optional>
#include <utility>

namespace {

// Runs on the main thread: the one callback the result calls for, when the caller gave it.
template <class Value>
void answer(std::optional<Value> result, const std::function<void(Value)>& completed,
            const std::function<void()>& failure) {
    if (result && completed) completed(std::move(*result));
    if (!result && failure) failure();
}

}  // namespace

void NetWorkHelper::getStringFromUrl(const std::string& url, std::function<void(std::string)> completed,
                                     std::function<void()> failure) {
    platform::httpGetText(
        url, [completed = std::move(completed), failure = std::move(failure)](
                 std::optional<std::string> text) { answer(std::move(text), completed, failure); });
}

void NetWorkHelper::getImageFromUrl(const std::string& url,
                                    std::function<void(std::shared_ptr<platform::Image>)> completed,
                                    std::function<void()> failure) {
    // The transfer runs on the transport's own threads, so no background worker sits waiting on the
    // network; only the decoding, which can take a while for a large picture, goes to the queue.
    platform::httpGetBytes(url, [completed = std::move(completed),
                                 failure = std::move(failure)](std::optional<platform::Bytes> bytes) mutable {
        if (!bytes) return answer<std::shared_ptr<platform::Image>>(std::nullopt, completed, failure);
        platform::dispatchBackground([bytes = std::move(*bytes), completed = std::move(completed),
                                      failure = std::move(failure)]() mutable {
            auto image = platform::Image::decode(bytes);
            platform::dispatchMain([image = std::move(image), completed = std::move(completed),
                                    failure = std::move(failure)]() mutable {
                auto result = image ? std::optional(std::move(image)) : std::nullopt;
                answer(std::move(result), completed, failure);
            });
        });
    });
}
