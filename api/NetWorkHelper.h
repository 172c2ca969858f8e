#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Image;
}

// Fetches the text or the picture behind any address with a plain GET. Both operations return at
// once; the answer comes later on the main thread, and a callback left empty is skipped.
class NetWorkHelper {
public:
    // Failure when nothing arrives, the status is not 2xx or the text is not UTF-8.
    static void getStringFromUrl(const std::string& url, std::function<void(std::string)> completed,
                                 std::function<void()> failure);
    // The bytes are decoded off the main thread; failure also when they are no picture.
    static void getImageFromUrl(const std::string& url,
                                std::function<void(std::shared_ptr<platform::Image>)> completed,
                                std::function<void()> failure);
};
