#pragma once
#include <filesystem>
#include <functional>
#include <memory>

namespace platform {

class Image;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

// What the picker hands back: the picture as chosen and, when editing was allowed, the part the user
// kept in the editing frame (which starts over the whole picture, in its own shape).
struct ImagePickerInfo {
    std::shared_ptr<Image> originalImage;
    std::shared_ptr<Image> editedImage;  // null unless editing was allowed
};

// The system's picture chooser. Presented, it waits for the host or a test to supply a picture file or to
// cancel; the answer reaches the callbacks later on the main run loop. One picker is shown at a time.
// Main thread only.
class ImagePicker : public std::enable_shared_from_this<ImagePicker> {
public:
    virtual ~ImagePicker() = default;
    static std::shared_ptr<ImagePicker> create() { return std::shared_ptr<ImagePicker>(new ImagePicker); }

    // The albums are always there; the camera only when the host says the device has one (not by default).
    static bool isSourceTypeAvailable(ImagePickerSourceType type);
    static void setCameraAvailable(bool available);

    ImagePickerSourceType sourceType() const { return sourceType_; }
    void setSourceType(ImagePickerSourceType type) { sourceType_ = type; }

    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }

    std::function<void(ImagePicker&, const ImagePickerInfo&)> onFinishPicking;
    std::function<void(ImagePicker&)> onCancel;

    // False when the source is not available or a picker is already on screen.
    bool present();
    bool isPresented() const;
    static std::shared_ptr<ImagePicker> presented();  // the picker on screen, or null

    // The host's answers to the picker on screen. A file that is no picture is refused (false) and the
    // picker stays; both are false when this picker is not on screen.
    bool supplyPicture(const std::filesystem::path& file);
    bool cancel();

protected:
    ImagePicker() = default;  // for pickers that carry more

private:
    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
};

}  // namespace platform
