#pragma once
#include "platform/core/Bytes.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
}

// The photos of a report: kept with their longer side at most kLongerSide (re-rendered with high
// quality), uploaded as JPEG at quality 0.2 in Base64 texts joined with ";". Safe on any thread.
namespace ReportPhotos {

inline constexpr int kLongerSide = 400;
inline constexpr int kMaxPhotos = 3;

// The picture as a report keeps it; null when there is none.
std::shared_ptr<platform::Image> limited(const std::shared_ptr<platform::Image>& picture);
// A photo file's bytes straight to the kept picture, decoding a large JPEG only as far as needed.
std::shared_ptr<platform::Image> limitedFromFile(const platform::Bytes& bytes);
// The upload text of the photos in order; the empty text for none. A photo that cannot be encoded is
// left out rather than sent as an empty part.
std::string uploadText(const std::vector<std::shared_ptr<platform::Image>>& photos);

}  // namespace ReportPhotos
