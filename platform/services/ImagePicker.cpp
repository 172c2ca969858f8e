/*
 * Runs a picture choice from presentation to answer. `present` claims the single shared slot and
 * opens the album screen; a tap or drop then reads the file in the background, while the host's
 * `supplyPicture` reads it on the spot. Success and cancel both close the screen first, take the
 * picker out of the slot and post the client's callback to the main queue. An unreadable file
 * leaves the screen up for another try.
 */
#include "platform/services/ImagePicker.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/services/AlbumPictures.h"
#include "platform/services/AlbumScreen.h"
#include "platform/services/PresentedSlot.h"
#include "platform/ui/application/DesktopInput.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <new>

namespace platform {

namespace {

bool& cameraAvailable() {
    static bool available = false;
    return available;
}

}  // namespace

bool ImagePicker::isSourceTypeAvailable(ImagePickerSourceType type) {
    return type != ImagePickerSourceType::Camera || cameraAvailable();
}

void ImagePicker::setCameraAvailable(bool available) {
    cameraAvailable() = available;
}

ImagePicker::~ImagePicker() = default;

bool ImagePicker::present() {
    WindowStack::shared();  // outlives the chooser's window, which a picker still shown holds to the end
    // The source is checked first, so an unavailable one does not claim the slot. The slot shares
    // ownership, so the picker must itself be held by a shared_ptr.
    if (!isSourceTypeAvailable(sourceType_) || !PresentedSlot<ImagePicker>::shared().show(shared_from_this()))
        return false;
    screen_ = std::make_shared<AlbumScreen>(AlbumPictures::newestFirst(), AlbumPictures::userFolder());
    // The screen belongs to this picker, so its callbacks hold a plain `this`; a shared pointer
    // here would form a cycle.
    screen_->onChoose = [this](const std::filesystem::path& file) { choosePicture(file); };
    screen_->onCancel = [this] { cancel(); };
    window_ = screen_->show();
    // The taker captures no picker and looks up the one on screen at each drop, so left installed
    // after closing it just answers false.
    setDroppedFilesTaker([](const std::vector<std::filesystem::path>& files) {
        const auto shown = presented();
        return shown && shown->takeDroppedFiles(files);
    });
    return true;
}

bool ImagePicker::isPresented() const {
    return PresentedSlot<ImagePicker>::shared().holds(this);
}

std::shared_ptr<ImagePicker> ImagePicker::presented() {
    return PresentedSlot<ImagePicker>::shared().current();
}

// The chooser says it cannot read what comes back null.
std::shared_ptr<Image> ImagePicker::readPictureFile(const std::filesystem::path& file) try {
    const auto bytes = readFileOfAtMost(file, AlbumPictures::kMaxFileLength);
    return bytes ? Image::decode(*bytes, Image::kMaxPixels, Image::JpegSource::PhotoFile) : nullptr;
} catch (const std::bad_alloc&) {
    return nullptr;
}

bool ImagePicker::supplyPicture(const std::filesystem::path& file) {
    if (!isPresented()) return false;
    auto image = readPictureFile(file);
    if (!image) {
        screen_->showUnreadable(file);
        return false;
    }
    answerPicture(std::move(image));
    return true;
}

bool ImagePicker::choosePicture(const std::filesystem::path& file) {
    // One choice is read at a time; a second tap during a slow read is turned down.
    if (!isPresented() || readingChoice_) return false;
    readingChoice_ = true;
    // A shared cell carries the result from the background step to the main one.
    auto image = std::make_shared<std::shared_ptr<Image>>();
    dispatchBackgroundThenMain([file, image] { *image = readPictureFile(file); },
                               [weak = weak_from_this(), file, image] {
                                   const auto self = weak.lock();
                                   // The picker may have been cancelled or destroyed during the
                                   // read; the picture is then dropped without a callback.
                                   if (!self || !self->isPresented()) return;
                                   self->readingChoice_ = false;
                                   if (*image) return self->answerPicture(std::move(*image));
                                   self->screen_->showUnreadable(file);
                               });
    return true;
}

bool ImagePicker::takeDroppedFiles(const std::vector<std::filesystem::path>& files) {
    if (!isPresented() || files.empty()) return false;
    if (!onDropFiles) return choosePicture(files.front());
    // A client that refuses the files leaves the picker open, and the first file is not chosen in
    // its place.
    if (!onDropFiles(*this, files)) return false;
    cancel();
    return true;
}

void ImagePicker::answerPicture(std::shared_ptr<Image> image) {
    closeScreen();
    // The editing frame first shows over the whole picture, and the person accepts it as it shows.
    ImagePickerInfo info{image, allowsEditing_ ? image : nullptr};
    // The slot is emptied into the capture now, not when the task runs, and `self` keeps the
    // picker alive until its callback has returned.
    dispatchMain([self = PresentedSlot<ImagePicker>::shared().take(), info = std::move(info)] {
        if (self->onFinishPicking) self->onFinishPicking(*self, info);
    });
}

bool ImagePicker::cancel() {
    if (!isPresented()) return false;
    closeScreen();
    dispatchMain([self = PresentedSlot<ImagePicker>::shared().take()] {
        if (self->onCancel) self->onCancel(*self);
    });
    return true;
}

void ImagePicker::closeScreen() {
    // Without this, a picker closed in the middle of a read would refuse every choice when
    // presented again.
    readingChoice_ = false;
    if (screen_) screen_->close();
    screen_.reset();
    window_.reset();
}

}  // namespace platform
