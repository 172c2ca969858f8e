#include "ui/ImageUrlLoader.h"

#include "platform/core/Dispatch.h"

#include <algorithm>
#include <cmath>

namespace {

platform::Image::PixelSize wholePixels(platform::Size size) {
    const auto side = [](double pixels) {
        return static_cast<int>(std::clamp(std::ceil(pixels), 0.0, double(platform::Image::kMaxSide)));
    };
    return {side(size.width), side(size.height)};
}

ImageUrlLoader::Loaded loadedOf(platform::Image::Reduced reduced) {
    return {std::move(reduced.picture), std::move(reduced.stretchedCopy)};
}

}  // namespace

// A view that does not zoom keeps what it shows and needs no limit besides: its picture covers its
// pixels with the picture's own proportions.
platform::Image::Fit ImageUrlLoader::Keep::fit() const {
    const double reach = std::max(zoom, 1.0);
    return {wholePixels({shownPixels.width * reach, shownPixels.height * reach}), wholePixels(shownPixels),
            reach > 1 || wholePixels(shownPixels).isEmpty() ? kMaxKeptPixels : 0};
}

ImageUrlLoader::Done ImageUrlLoader::tokened(Done done) {
    fetch_.reset();
    token_ = std::make_shared<int>(0);
    return [weak = std::weak_ptr<int>(token_), this, done = std::move(done)](Loaded loaded) {
        if (weak.expired()) return;
        cancel();
        done(std::move(loaded));
    };
}

void ImageUrlLoader::cancel() {
    token_.reset();
    fetch_.reset();
}

// The body goes to the background queue as it came from the transport and is decoded there in place:
// the main loop neither copies nor frees a picture's bytes. A load dropped meanwhile is not decoded.
// The fetch before is let go only once this one is asked for, so a view loading its address again
// keeps the fetch under way.
void ImageUrlLoader::load(const std::string& url, Keep keep, Done done) {
    auto before = std::move(fetch_);
    auto finish = tokened(std::move(done));
    fetch_ = ImageUrlFetches::shared().fetch(
        url, [fit = keep.fit(), wanted = std::weak_ptr<int>(token_),
              finish = std::move(finish)](std::shared_ptr<const std::string> body) {
            if (!body) return finish({});
            platform::dispatchBackground([fit, wanted, body = std::move(body), finish] {
                if (wanted.expired()) return;
                auto loaded = loadedOf(platform::Image::decodeReduced(platform::byteSpanOf(*body), fit));
                platform::dispatchMain(
                    [loaded = std::move(loaded), finish]() mutable { finish(std::move(loaded)); });
            });
        });
}

void ImageUrlLoader::fit(std::shared_ptr<platform::Image> image, Keep keep, Done done) {
    auto finish = tokened(std::move(done));
    platform::dispatchBackground([fit = keep.fit(), wanted = std::weak_ptr<int>(token_),
                                  image = std::move(image), finish = std::move(finish)]() mutable {
        if (wanted.expired()) return;
        auto loaded = loadedOf(platform::Image::reduce(std::move(image), fit));
        platform::dispatchMain([loaded = std::move(loaded), finish]() mutable { finish(std::move(loaded)); });
    });
}
