#include "ui/ImageUrlLoader.h"

#include "platform/core/Dispatch.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/draw/Image.h"

#include <cmath>

namespace {

bool keepsWhole(platform::Size pixelSize) {
    return pixelSize.width <= 0 || pixelSize.height <= 0;
}

int wholePixels(double pixels) {
    return static_cast<int>(std::ceil(pixels));
}

// The picture stays whole: the view hands it on (to a pager, a viewer, the picture cache) to be shown
// larger than the view shows it. Only the copy the view draws is filtered to the view's pixels.
ImageUrlLoader::Loaded fitted(std::shared_ptr<platform::Image> image, platform::Size pixelSize) {
    auto copy = image ? ImageUrlLoader::filteredCopy(*image, pixelSize) : nullptr;
    return {std::move(image), std::move(copy)};
}

}  // namespace

std::shared_ptr<platform::Image> ImageUrlLoader::filteredCopy(const platform::Image& picture,
                                                              platform::Size pixelSize) {
    if (keepsWhole(pixelSize)) return nullptr;
    const int width = wholePixels(pixelSize.width);
    const int height = wholePixels(pixelSize.height);
    if (picture.width() <= width && picture.height() <= height) return nullptr;
    return picture.resized(width, height);
}

ImageUrlLoader::Done ImageUrlLoader::tokened(Done done) {
    token_ = std::make_shared<int>(0);
    return [weak = std::weak_ptr<int>(token_), this, done = std::move(done)](Loaded loaded) {
        if (weak.expired()) return;
        token_.reset();
        done(std::move(loaded));
    };
}

// The answer's body goes to the background queue as it came from the transport and is decoded there in
// place: the main loop neither copies nor frees a picture's bytes.
void ImageUrlLoader::load(const std::string& url, platform::Size pixelSize, Done done) {
    platform::HttpTransport::shared().send(
        {platform::HttpMethod::Get, url, {}, std::nullopt},
        [pixelSize, done = tokened(std::move(done))](platform::HttpResponse response) {
            if (!response.isSuccessStatus()) return done({});
            platform::dispatchBackground([pixelSize, body = std::move(response.body), done]() mutable {
                auto loaded = fitted(platform::Image::decode(platform::byteSpanOf(body)), pixelSize);
                platform::dispatchMain(
                    [loaded = std::move(loaded), done]() mutable { done(std::move(loaded)); });
            });
        });
}

void ImageUrlLoader::fit(std::shared_ptr<platform::Image> image, platform::Size pixelSize, Done done) {
    platform::dispatchBackground(
        [pixelSize, image = std::move(image), done = tokened(std::move(done))]() mutable {
            auto loaded = fitted(std::move(image), pixelSize);
            platform::dispatchMain([loaded = std::move(loaded), done]() mutable { done(std::move(loaded)); });
        });
}
