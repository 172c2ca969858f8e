#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class AlbumScreen;
class Image;
class Window;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

// What the picker hands back: the picture as chosen and, when editing was allowed, the part the user
// kept in the editing frame (which starts over the whole picture, in its own shape).
struct ImagePickerInfo {
    std::shared_ptr<Image> originalImage;
    std::shared_ptr<Image> editedImage;  // null unless editing was allowed
};

// The system's picture chooser. Presented, it shows the album screen over the pictures of the user's
// pictures folder and the saved-photos album (AlbumPictures); a person chooses by tapping a thumbnail or
// dropping a file on the window, or cancels with the bar's button or Escape, and the host or a test may
// answer in their place. The answer reaches the callbacks later on the main run loop. One picker is
// shown at a time. Main thread only, but for readPictureFile.
class ImagePicker : public std::enable_shared_from_this<ImagePicker> {
public:
    virtual ~ImagePicker();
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
    // The files of one drag dropped on the window while this picker shows, for a client that takes
    // several pictures at once (a form with free photo slots); when it takes them the picker closes as on
    // a cancel. Without it the chooser chooses the first file.
    std::function<bool(ImagePicker&, const std::vector<std::filesystem::path>&)> onDropFiles;

    // False when the source is not available or a picker is already on screen.
    bool present();
    bool isPresented() const;
    static std::shared_ptr<ImagePicker> presented();  // the picker on screen, or null

    // The host's answers to the picker on screen. A file that is no picture is refused (false) and the
    // picker stays, saying so; both are false when this picker is not on screen.
    bool supplyPicture(const std::filesystem::path& file);
    bool cancel();
    // A person's choice (a tapped thumbnail, a dropped file): the file is read off the main thread, then
    // answered as supplyPicture does, or the chooser says it is no picture and stays. False when this
    // picker is not on screen or a choice is still being read.
    bool choosePicture(const std::filesystem::path& file);
    // Files dropped on the window in one drag: to onDropFiles, else the first is chosen. False when this
    // picker is not on screen or nothing took them.
    bool takeDroppedFiles(const std::vector<std::filesystem::path>& files);
    // A file as the chooser reads a choice: upright, or null when it is no picture, is longer than a photo
    // file can be or needs more memory than there is. Any thread.
    static std::shared_ptr<Image> readPictureFile(const std::filesystem::path& file);
    // The album screen while this picker is on screen, else null.
    AlbumScreen* screen() const { return screen_.get(); }

protected:
    ImagePicker() = default;  // for pickers that carry more

private:
    void answerPicture(std::shared_ptr<Image> image);
    void closeScreen();

    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    bool readingChoice_ = false;
    std::shared_ptr<AlbumScreen> screen_;
    std::shared_ptr<Window> window_;  // the screen's, holding it, while it shows
};

}  // namespace platform
