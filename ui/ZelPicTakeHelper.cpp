#include "ui/ZelPicTakeHelper.h"

#include "platform/services/ImagePicker.h"
#include "ui/ZelUIImagePickerController.h"

using namespace platform;

ZelPicTakeHelper::ZelPicTakeHelper(const std::shared_ptr<NavigationController>& naviController)
    : attachNaviController_(naviController) {}

bool ZelPicTakeHelper::show() {
    if (attachNaviController_.expired()) return false;
    const auto picker = ZelUIImagePickerController::create(shared_from_this());
    picker->setAllowsEditing(allowsEditing_);
    // Asking for a camera the device lacks would show nothing at all; the album is the next best.
    const bool camera =
        sourceType_ == kSourceCamera && ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::Camera);
    picker->setSourceType(camera ? ImagePickerSourceType::Camera : ImagePickerSourceType::PhotoLibrary);
    if (filesDropBlock_)
        picker->onDropFiles = [block = filesDropBlock_](ImagePicker&,
                                                        const std::vector<std::filesystem::path>& files) {
            return block(files);
        };
    return picker->present();
}

// The picker has gone from the screen by the time its answer arrives.
void ZelPicTakeHelper::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePicker&,
                                                                          const ImagePickerInfo& info) {
    // Without editing there is no edited picture; the original is what the user chose.
    auto picture = info.editedImage ? info.editedImage : info.originalImage;
    if (imgTakeBlock_) imgTakeBlock_(std::move(picture));
}

void ZelPicTakeHelper::imagePickerControllerDidCancel(ImagePicker&) {
    if (cancelBlock_) cancelBlock_();
}
