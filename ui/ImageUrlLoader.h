#pragma once
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/Geometry.h"
#include "ui/ImageUrlFetches.h"

#include <functional>
#include <memory>
#include <string>

// The one picture load of a view: the bytes come over the network, fetched once for all the views that
// want the address, and decoding them reduced to what the view can show, with a copy filtered to the
// pixels it is shown at, runs off the main thread, so the main thread only attaches the result. A new
// load, a fit, a cancel or the loader's end drops the load in flight: its answer never arrives, and the
// fetch is given up when no other view wants it.
class ImageUrlLoader {
public:
    // A view zooming its picture or not yet knowing its size keeps no more than this (16 MB), some four
    // phone screens of pixels.
    static constexpr long long kMaxKeptPixels = 2048LL * 2048;

    // What a view keeps of its picture: enough to cover the pixels it fills, `zoom` times over for a view
    // that zooms it in, never more than kMaxKeptPixels. An empty size keeps up to that bound.
    struct Keep {
        platform::Size shownPixels;
        double zoom = 1;
        platform::Image::Fit fit() const;
    };
    // A finished picture: reduced to what the view keeps, and the copy that a view stretching it over
    // the pixels it fills draws in its place (null where it needs none).
    struct Loaded {
        std::shared_ptr<platform::Image> picture;  // null when nothing or no picture came
        std::shared_ptr<platform::Image> filteredCopy;
    };
    // The finished picture on the main thread.
    using Done = std::function<void(Loaded)>;

    void load(const std::string& url, Keep keep, Done done);
    // The same for a picture already in memory (a cached one): only the reducing runs in the background.
    void fit(std::shared_ptr<platform::Image> image, Keep keep, Done done);
    // Marks a load in flight whose answer comes from elsewhere: the returned call runs `done` only while
    // no newer load, fit or cancel has come since. Every load and fit goes through it.
    Done tokened(Done done);
    void cancel();
    bool isLoading() const { return token_ != nullptr; }

private:
    std::shared_ptr<int> token_;                      // the load in flight; its callbacks hold it weakly
    std::unique_ptr<ImageUrlFetches::Ticket> fetch_;  // the fetch it waits for, if any
};
