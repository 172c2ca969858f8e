/*
 * Compresses rows from a callback into JPEG bytes in memory with libjpeg, one scanline at a time.
 * The input's colour space must be set before the defaults, which depend on it, and the quality,
 * progression and JFIF choices come after, or the defaults would overwrite them.
 */
#include "tests/support/JpegWriter.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace testsupport {

platform::Bytes writeJpeg(const JpegLayout& layout,
                          const std::function<std::vector<std::uint8_t>(int y)>& row) {
    // Indexed by the Ink value, so the order must match that enum.
    static constexpr struct {
        int components;
        J_COLOR_SPACE space;
    } kInks[] = {{3, JCS_RGB}, {1, JCS_GRAYSCALE}, {4, JCS_CMYK}};
    const auto ink = kInks[int(layout.ink)];
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = JDIMENSION(layout.width);
    info.image_height = JDIMENSION(layout.height);
    info.input_components = ink.components;
    info.in_color_space = ink.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, layout.quality, TRUE);
    if (layout.progressive) jpeg_simple_progression(&info);
    info.write_JFIF_header = layout.jfif;
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes extra markers only between the start and the first scanline.
    if (!layout.app1.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, layout.app1.data(), unsigned(layout.app1.size()));
    while (info.next_scanline < info.image_height) {
        std::vector<std::uint8_t> samples = row(int(info.next_scanline));
        JSAMPROW rowPointer = samples.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and its size are final only after jpeg_finish_compress, and the caller must free
    // the buffer.
    platform::Bytes out(data, data + size);
    std::free(data);
    return out;
}

}  // namespace testsupport
