#pragma once
#include "platform/services/ImagePicker.h"

#include <memory>

class ZelPicTakeHelper;

// The system picker as ZelPicTakeHelper shows it: it owns the helper, so the helper lives as long as
// the picker is on screen.
class ZelUIImagePickerController : public platform::ImagePicker {
public:
    static std::shared_ptr<ZelUIImagePickerController> create(std::shared_ptr<ZelPicTakeHelper> helper);

    const std::shared_ptr<ZelPicTakeHelper>& attachEty() const { return attachEty_; }

private:
    ZelUIImagePickerController() = default;

    std::shared_ptr<ZelPicTakeHelper> attachEty_;
};
