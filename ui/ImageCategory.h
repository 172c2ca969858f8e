#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}

// Base64 text (no line breaks) of the image as a JPEG at quality 0.2: the form report photos are
// uploaded in. Nothing when the image cannot be encoded.
std::optional<std::string> base64Value(const platform::Image& image);
// A new rendering whose longer side is at most `length`, aspect kept; an image already within it is
// redrawn at its size. Null for a length below one pixel.
std::shared_ptr<platform::Image> limitImgWithLen(const platform::Image& image, int length);
