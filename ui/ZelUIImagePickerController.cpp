/*
 * Creates a system picker that keeps its helper alive and passes it both outcomes, a finished pick
 * and a cancel.
 */
#include "ui/ZelUIImagePickerController.h"

#include "ui/ZelPicTakeHelper.h"

std::shared_ptr<ZelUIImagePickerController> ZelUIImagePickerController::create(
    std::shared_ptr<ZelPicTakeHelper> helper) {
    std::shared_ptr<ZelUIImagePickerController> picker(new ZelUIImagePickerController);
    picker->attachEty_ = std::move(helper);
    // The helper answers as the picker's delegate.
    picker->onFinishPicking = [](ImagePicker& shown, const platform::ImagePickerInfo& info) {
        // The cast holds because create() sets this callback on a picker of its own type.
        // Capturing the shared pointer instead would make the picker own itself.
        auto& self = static_cast<ZelUIImagePickerController&>(shown);
        self.attachEty_->imagePickerControllerDidFinishPickingMediaWithInfo(self, info);
    };
    picker->onCancel = [](ImagePicker& shown) {
        auto& self = static_cast<ZelUIImagePickerController&>(shown);
        self.attachEty_->imagePickerControllerDidCancel(self);
    };
    return picker;
}
