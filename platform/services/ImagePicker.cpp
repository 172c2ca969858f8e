#include "platform/services/ImagePicker.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/services/PresentedSlot.h"
#include "platform/ui/draw/Image.h"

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
    // The editing frame first shows over the whole picture, and the host accepts it as it shows.
    ImagePickerInfo info{image, allowsEditing_ ? image : nullptr};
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
