#include "ui/ImageUrlLoader.h"

#include "platform/core/Dispatch.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/draw/Image.h"

#include <cmath>

namespace {

bool keepsWhole(platform::Size pixelSize) {
    return pixelSize.width <= 0 || pixelSize.height <= 0;
}

}  // namespace

std::shared_ptr<platform::Image> ImageUrlLoader::scaledToShow(std::shared_ptr<platform::Image> image,
                                                              platform::Size pixelSize) {
    if (!image || keepsWhole(pixelSize)) return image;
    const int width = static_cast<int>(std::ceil(pixelSize.width));
    const int height = static_cast<int>(std::ceil(pixelSize.height));
    if (image->width() <= width || image->height() <= height) return image;
    auto scaled = image->resized(width, height);
    return scaled ? scaled : image;
}

// Runs `done` on the main thread only while this load is still the view's current one.
ImageUrlLoader::Done ImageUrlLoader::tokened(Done done) {
    token_ = std::make_shared<int>(0);
    return [weak = std::weak_ptr<int>(token_), this,
            done = std::move(done)](std::shared_ptr<platform::Image> image) {
        if (weak.expired()) return;
        token_.reset();
        done(std::move(image));
    };
}

void ImageUrlLoader::load(const std::string& url, platform::Size pixelSize, Done done) {
    platform::httpGetBytes(url, [pixelSize,
                                 done = tokened(std::move(done))](std::optional<platform::Bytes> bytes) {
        if (!bytes) return done(nullptr);
        platform::dispatchBackground([pixelSize, bytes = std::move(*bytes), done]() mutable {
            auto image =
                keepsWhole(pixelSize)
                    ? platform::Image::decode(bytes)
                    : scaledToShow(platform::Image::decodeCovering(bytes, static_cast<int>(pixelSize.width),
                                                                   static_cast<int>(pixelSize.height)),
                                   pixelSize);
            platform::dispatchMain([image = std::move(image), done]() mutable { done(std::move(image)); });
        });
    });
}

void ImageUrlLoader::fit(std::shared_ptr<platform::Image> image, platform::Size pixelSize, Done done) {
    platform::dispatchBackground(
        [pixelSize, image = std::move(image), done = tokened(std::move(done))]() mutable {
            auto shown = scaledToShow(std::move(image), pixelSize);
            platform::dispatchMain([shown = std::move(shown), done]() mutable { done(std::move(shown)); });
        });
}
