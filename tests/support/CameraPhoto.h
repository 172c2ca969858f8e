#pragma once
#include "platform/core/Bytes.h"
#include "platform/ui/draw/Image.h"

#include <array>
#include <cstdint>

// Photos as a phone's camera stores them: JPEG pixels as the sensor saw them, and an Exif block that
// tells how to turn them to be seen upright.
namespace testsupport {

// Top-left, top-right, bottom-left, bottom-right, as 0xRRGGBB.
using QuadrantColours = std::array<std::uint32_t, 4>;

// A width x height JPEG in four flat quadrants, carrying `app1` as its APP1 marker (none when empty),
// with no JFIF marker, as cameras write them.
platform::Bytes quadrantJpeg(int width, int height, const QuadrantColours& colours,
                             const platform::Bytes& app1);
// The APP1 payload ("Exif\0\0" and its TIFF block) of libexif's writing, recording only the orientation,
// in Motorola or Intel byte order, and the embedded thumbnail's JPEG when one is given.
platform::Bytes exifRecordingOrientation(int orientation, bool bigEndian = false,
                                         const platform::Bytes& thumbnail = {});
// How far, in the largest step of one channel, the picture's colours are from the quadrants', each taken
// an eighth of the way in from a corner (clear of JPEG's blur along the quadrants' edges).
int quadrantMismatch(const platform::Image& picture, const QuadrantColours& colours);

}  // namespace testsupport
