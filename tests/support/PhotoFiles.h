#pragma once
#include "platform/core/Bytes.h"
#include "tests/support/JpegWriter.h"

namespace platform {
class Image;
}

namespace testsupport {

// Photos as cameras and editors write them, made by libjpeg: the upright picture is split into a red
// top-left quarter, a white top-right quarter and a dark blue lower half, so a picture shown turned or
// mirrored is told from one shown upright. The pixels are stored turned as the EXIF orientation tag
// says (1 upright, 3 turned half round, 6 and 8 a quarter), and that tag is written.
struct PhotoLook {
    using Ink = JpegLayout::Ink;
    int uprightWidth = 0;
    int uprightHeight = 0;
    int orientation = 0;  // none written when 0
    Ink ink = Ink::Rgb;
    bool progressive = false;
    platform::Bytes exifThumbnail{};  // a JPEG kept in the Exif block beside the orientation, when given
};

platform::Bytes photoJpeg(const PhotoLook& look);
// Whether the picture shows the look's quarters where the upright picture has them (grey for Gray).
bool looksUpright(const platform::Image& picture, PhotoLook::Ink ink);

}  // namespace testsupport
