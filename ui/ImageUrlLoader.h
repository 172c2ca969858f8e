#pragma once
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Image;
}

// The one picture load of a view: the bytes come over the network, and decoding and filtering a copy to
// the size the picture is shown at run off the main thread, so the main thread only attaches the result.
// A new load drops the one in flight, whose answer then never arrives; so does the loader's end.
class ImageUrlLoader {
public:
    // A finished picture: whole, as whoever the view hands it to (a pager, a viewer, the picture cache)
    // may show it larger, and the copy that a view stretching it over the pixels asked for draws in its
    // place (see filteredCopy).
    struct Loaded {
        std::shared_ptr<platform::Image> picture;  // null when nothing or no picture came
        std::shared_ptr<platform::Image> filteredCopy;
    };
    // The finished picture on the main thread.
    using Done = std::function<void(Loaded)>;

    // pixelSize: the pixels the picture fills; an empty size makes no filtered copy.
    void load(const std::string& url, platform::Size pixelSize, Done done);
    // The same for a picture already in memory (a cached one): only the filtering runs in the background.
    void fit(std::shared_ptr<platform::Image> image, platform::Size pixelSize, Done done);
    // Marks a load in flight whose answer comes from elsewhere: the returned call runs `done` only while
    // no newer load, fit or cancel has come since. Every load and fit goes through it.
    Done tokened(Done done);
    void cancel() { token_.reset(); }
    bool isLoading() const { return token_ != nullptr; }

    // The picture filtered to exactly that pixel size, where stretching it over those pixels filters it
    // down along a side; null where drawing it there only copies or enlarges it, and for an empty size.
    static std::shared_ptr<platform::Image> filteredCopy(const platform::Image& picture,
                                                         platform::Size pixelSize);

private:
    std::shared_ptr<int> token_;  // the load in flight; its callbacks hold it weakly
};
