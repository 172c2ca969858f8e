/*
 * Builds JPEGs and Exif blocks like those of a camera, and measures how far a decoded picture is
 * from the four colours expected. The Exif bytes can be passed to the JPEG builder as its APP1
 * marker. Builder and measurement index the colours alike: 2 is added for the lower half and 1 for
 * the right half.
 */
#include "tests/support/CameraPhoto.h"

#include "tests/support/JpegWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <libexif/exif-data.h>

namespace testsupport {

platform::Bytes quadrantJpeg(int width, int height, const QuadrantColours& colours,
                             const platform::Bytes& app1) {
    return writeJpeg({.width = width, .height = height, .jfif = false, .app1 = app1}, [&](int y) {
        std::vector<std::uint8_t> row(std::size_t(width) * 3);
        const bool bottom = y >= height / 2;
        for (int x = 0; x < width; ++x) {
            // In an 8 x 8 picture, pixel (5, 2) takes colour 0 + 1 and pixel (5, 6) takes 2 + 1.
            // An odd middle column or row falls to the right or bottom half.
            const std::uint32_t colour = colours[std::size_t(bottom ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
            for (int channel = 0; channel < 3; ++channel)
                row[std::size_t(x) * 3 + std::size_t(channel)] = std::uint8_t(colour >> (16 - 8 * channel));
        }
        return row;
    });
}

platform::Bytes exifRecordingOrientation(int orientation, bool bigEndian, const platform::Bytes& thumbnail) {
    const ExifByteOrder order = bigEndian ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL;
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, order);
    ExifEntry* entry = exif_entry_new();
    // The entry joins its directory before it is initialised, because libexif finds the byte order
    // through the entry's parent.
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, order, ExifShort(orientation));
    // The directory holds its own reference, so this gives up only the local one.
    exif_entry_unref(entry);
    if (!thumbnail.empty()) {
        // Freed by exif_data_unref.
        exif->data = static_cast<unsigned char*>(std::malloc(thumbnail.size()));
        std::copy(thumbnail.begin(), thumbnail.end(), exif->data);
        exif->size = static_cast<unsigned int>(thumbnail.size());
    }
    unsigned char* saved = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif, &saved, &size);
    exif_data_unref(exif);
    // The saved block is malloc'd by libexif and belongs to the caller, so it is copied out before
    // being freed.
    platform::Bytes out(saved, saved + size);
    std::free(saved);
    return out;
}

int quadrantMismatch(const platform::Image& picture, const QuadrantColours& colours) {
    // A width of 80 gives columns 10 and 69, equally far from their edges.
    const int left = picture.width() / 8, right = picture.width() - 1 - left;
    const int top = picture.height() / 8, bottom = picture.height() - 1 - top;
    const std::uint32_t corners[] = {picture.pixel(left, top), picture.pixel(right, top),
                                     picture.pixel(left, bottom), picture.pixel(right, bottom)};
    int largest = 0;
    for (std::size_t corner = 0; corner < 4; ++corner) {
        for (int shift : {0, 8, 16}) {
            const int shown = int((corners[corner] >> shift) & 0xFF);
            largest = std::max(largest, std::abs(shown - int((colours[corner] >> shift) & 0xFF)));
        }
    }
    return largest;
}

}  // namespace testsupport
