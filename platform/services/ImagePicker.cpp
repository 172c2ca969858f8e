#include "platform/services/ImagePicker.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/services/PresentedSlot.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

bool& cameraAvailable() {
    static bool available = false;
    return available;
}

PresentedSlot<ImagePicker>& slot() {
    static PresentedSlot<ImagePicker> shown;
    return shown;
}

// The editing frame accepted as it first shows: the largest square in the middle of the picture.
std::shared_ptr<Image> centreSquare(const Image& image) {
    const int side = std::min(image.width(), image.height());
    const int left = (image.width() - side) / 2, top = (image.height() - side) / 2;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(size_t(side) * size_t(side));
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) pixels.push_back(image.pixel(x, y));
    }
    auto square = Image::fromPixels(side, side, std::move(pixels));
    if (square) square->setScale(image.scale());
    return square;
}

}  // namespace

bool ImagePicker::isSourceTypeAvailable(ImagePickerSourceType type) {
    return type != ImagePickerSourceType::Camera || cameraAvailable();
}

void ImagePicker::setCameraAvailable(bool available) {
    cameraAvailable() = available;
}

bool ImagePicker::present() {
    return isSourceTypeAvailable(sourceType_) && slot().show(shared_from_this());
}

bool ImagePicker::isPresented() const {
    return slot().holds(this);
}

std::shared_ptr<ImagePicker> ImagePicker::presented() {
    return slot().current();
}

bool ImagePicker::supplyPicture(const std::filesystem::path& file) {
    if (!isPresented()) return false;
    const auto bytes = readFile(file);
    auto image = bytes ? Image::decode(*bytes) : nullptr;
    if (!image) return false;
    ImagePickerInfo info{image, allowsEditing_ ? centreSquare(*image) : nullptr};
    dispatchMain([self = slot().take(), info = std::move(info)] {
        if (self->onFinishPicking) self->onFinishPicking(*self, info);
    });
    return true;
}

bool ImagePicker::cancel() {
    if (!isPresented()) return false;
    dispatchMain([self = slot().take()] {
        if (self->onCancel) self->onCancel(*self);
    });
    return true;
}

}  // namespace platform
