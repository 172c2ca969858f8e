#pragma once
#include <cstdint>
#include <memory>
#include <span>

struct _ExifData;  // libexif stays in the .cpp files

namespace platform {

// A JPEG's Exif block (the payload of its APP1 marker: "Exif\0\0" and its TIFF block) as the camera
// wrote it, read by libexif. A payload that is no Exif, or is broken, reads as a block recording nothing.
class ExifBlock {
public:
    explicit ExifBlock(std::span<const std::uint8_t> app1);
    ~ExifBlock();
    ExifBlock(const ExifBlock&) = delete;
    ExifBlock& operator=(const ExifBlock&) = delete;

    // The main picture's orientation tag, 0 when there is none (the thumbnail's directory may say otherwise).
    int orientation() const;
    // The JPEG of the small picture stored beside the main one, empty when there is none; valid while
    // this block lives.
    std::span<const std::uint8_t> thumbnail() const;

private:
    struct Release {
        void operator()(_ExifData* data) const;
    };
    std::unique_ptr<_ExifData, Release> data_;
};

}  // namespace platform
