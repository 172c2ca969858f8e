/*
 * Encodes a one-colour RGBA PNG into memory with libpng. A single prepared row is handed over for
 * each line, and the write callback appends the encoded pieces to the returned bytes.
 */
#include "tests/support/FlatPng.h"

#include <png.h>

#include <vector>

namespace testsupport {
namespace {

void appendToBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<platform::Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

platform::Bytes flatPng(int width, int height, std::uint32_t colour, bool interlaced) {
    platform::Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row;
    // PNG keeps alpha last, so 0x80FF2010 is stored as FF 20 10 80.
    for (int x = 0; x < width; ++x)
        for (int shift : {16, 8, 0, 24}) row.push_back(png_byte(colour >> shift));
    // This gives 7 passes for Adam7 and 1 otherwise. Each pass is handed the full set of rows, and
    // libpng picks out the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace testsupport
