#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Image;
class ImagePicker;
class NavigationController;
struct ImagePickerInfo;
}  // namespace platform

// Takes one photo with the camera or picks one from the album through the system picker, and hands it
// to a block. Made by a screen per request; once shown, the picker keeps it alive until answered.
class ZelPicTakeHelper : public std::enable_shared_from_this<ZelPicTakeHelper> {
public:
    static constexpr std::int64_t kSourcePhotoLibrary = 0;
    static constexpr std::int64_t kSourceCamera = 1;

    // The camera, editing allowed, presented over the given controller.
    explicit ZelPicTakeHelper(const std::shared_ptr<platform::NavigationController>& naviController);

    // Presents the picker. A device without a camera gets the album instead; nothing shows once the
    // controller is gone or while another picker is up.
    bool show();

    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    std::int64_t sourceType() const { return sourceType_; }
    void setSourceType(std::int64_t type) { sourceType_ = type; }
    // The picture: the edited one when editing was allowed, else the original.
    void setImgTakeBlock(std::function<void(std::shared_ptr<platform::Image>)> block) {
        imgTakeBlock_ = std::move(block);
    }
    void setCancelBlock(std::function<void()> block) { cancelBlock_ = std::move(block); }
    // Files dropped on the window in one drag while the picker shows, for a screen that takes several
    // pictures at once; when the block takes them (true) the picker closes.
    using FilesDropBlock = std::function<bool(const std::vector<std::filesystem::path>&)>;
    void setFilesDropBlock(FilesDropBlock block) { filesDropBlock_ = std::move(block); }
    std::shared_ptr<platform::NavigationController> attachNaviController() const {
        return attachNaviController_.lock();
    }

    // The picker's answers.
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePicker&,
                                                            const platform::ImagePickerInfo& info);
    void imagePickerControllerDidCancel(platform::ImagePicker&);

private:
    bool allowsEditing_ = true;
    std::int64_t sourceType_ = kSourceCamera;
    std::function<void(std::shared_ptr<platform::Image>)> imgTakeBlock_;
    std::function<void()> cancelBlock_;
    FilesDropBlock filesDropBlock_;
    std::weak_ptr<platform::NavigationController> attachNaviController_;
};
