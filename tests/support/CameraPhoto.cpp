#include "tests/support/CameraPhoto.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <libexif/exif-data.h>

namespace testsupport {

platform::Bytes quadrantJpeg(int width, int height, const QuadrantColours& colours,
                             const platform::Bytes& app1) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    info.write_JFIF_header = FALSE;
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    if (!app1.empty()) jpeg_write_marker(&info, JPEG_APP0 + 1, app1.data(), unsigned(app1.size()));
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        const bool bottom = info.next_scanline >= JDIMENSION(height / 2);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = colours[std::size_t(bottom ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
            for (int channel = 0; channel < 3; ++channel)
                row[std::size_t(x) * 3 + std::size_t(channel)] = std::uint8_t(colour >> (16 - 8 * channel));
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    platform::Bytes out(data, data + size);
    std::free(data);
    return out;
}

platform::Bytes exifRecordingOrientation(int orientation, bool bigEndian) {
    const ExifByteOrder order = bigEndian ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL;
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, order);
    ExifEntry* entry = exif_entry_new();
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, order, ExifShort(orientation));
    exif_entry_unref(entry);
    unsigned char* saved = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif, &saved, &size);
    exif_data_unref(exif);
    platform::Bytes out(saved, saved + size);
    std::free(saved);
    return out;
}

int quadrantMismatch(const platform::Image& picture, const QuadrantColours& colours) {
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
