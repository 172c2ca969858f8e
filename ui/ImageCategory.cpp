/*
 * Turns a picture into JPEG and then Base64 text, and hands size limiting to GlobalFunction, which
 * takes the length before the image.
 */
#include "ui/ImageCategory.h"

#include "model/GlobalFunction.h"
#include "platform/core/Base64.h"
#include "platform/ui/draw/Image.h"

namespace {

constexpr double kUploadJpegQuality = 0.2;

}  // namespace

std::optional<std::string> base64Value(const platform::Image& image) {
    const auto jpeg = image.jpegData(kUploadJpegQuality);
    // Stops before the Base64 step, so a failed encoding stays distinct from an empty text.
    if (!jpeg) return std::nullopt;
    return platform::base64Encode(*jpeg);
}

std::shared_ptr<platform::Image> limitImgWithLen(const platform::Image& image, int length) {
    return GlobalFunction::LitmitImgSize(length, image);
}
