/*
 * Shrinks pictures to the size a report keeps and joins their Base64 texts for upload; a missing
 * picture stays null and adds nothing to the text.
 */
#include "events/ReportPhotos.h"

#include "model/GlobalFunction.h"
#include "platform/ui/draw/Image.h"
#include "ui/ImageCategory.h"

namespace ReportPhotos {

std::shared_ptr<platform::Image> limited(const std::shared_ptr<platform::Image>& picture) {
    return picture ? GlobalFunction::LitmitImgSize(kLongerSide, *picture) : nullptr;
}

std::shared_ptr<platform::Image> limitedFromFile(const platform::Bytes& bytes) {
    return limited(platform::Image::decodeCovering(bytes, kLongerSide, kLongerSide));
}

std::string uploadText(const std::vector<std::shared_ptr<platform::Image>>& photos) {
    std::string joined;
    for (const auto& photo : photos) {
        const auto text = photo ? base64Value(*photo) : std::nullopt;
        if (!text) continue;
        // Testing the joined text, not the loop position, keeps a skipped first photo from leaving
        // a leading separator.
        if (!joined.empty()) joined += ';';
        joined += *text;
    }
    return joined;
}

}  // namespace ReportPhotos
