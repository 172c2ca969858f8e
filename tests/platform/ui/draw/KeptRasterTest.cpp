#include "platform/ui/draw/KeptRaster.h"

#include <cairo/cairo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace platform;

namespace {

// How many of the pages under the raster's pixels the process holds in memory.
std::size_t residentPages(cairo_surface_t* raster) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = std::uintptr_t(cairo_image_surface_get_data(raster));
    const auto end = start + std::uintptr_t(cairo_image_surface_get_stride(raster)) *
                                 std::uintptr_t(cairo_image_surface_get_height(raster));
    const std::uintptr_t first = start / page * page;
    std::vector<unsigned char> resident((end - first + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0) return 0;
    std::size_t count = 0;
    for (const unsigned char pageState : resident) count += pageState & 1;
    return count;
}

// Every pixel of the raster: what compositing it reads.
std::uint64_t sumOfPixels(cairo_surface_t* raster) {
    const unsigned char* row = cairo_image_surface_get_data(raster);
    const int stride = cairo_image_surface_get_stride(raster);
    std::uint64_t sum = 0;
    for (int y = 0; y < cairo_image_surface_get_height(raster); ++y, row += stride) {
        std::uint32_t pixel = 0;
        for (int x = 0; x < cairo_image_surface_get_width(raster); ++x) {
            std::memcpy(&pixel, row + std::ptrdiff_t(x) * 4, 4);
            sum += pixel;
        }
    }
    return sum;
}

}  // namespace

// A new raster starts clear and holds what was painted; a large one has all its memory in place as it
// is made, even where nothing was painted, so neither drawing into it nor compositing it stops at each
// page for the system to provide it.
TEST(KeptRaster, ANewRasterIsClearAndALargeOneHasItsMemoryInPlace) {
    struct Case {
        int width;
        int height;
        bool large;
    };
    const Case cases[] = {{6, 5, false}, {1024, 1024, true}};
    for (const Case& c : cases) {
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        cairo_surface_t* raster = rasterise(c.width, c.height, identity, [&](cairo_t* context) {
            cairo_set_source_rgba(context, 1, 1, 1, 1);
            cairo_rectangle(context, 0, 0, 2, 2);  // four opaque white pixels, all else untouched
            cairo_fill(context);
        });
        ASSERT_NE(raster, nullptr) << c.width;
        if (c.large) {
            const std::size_t pages = std::size_t(cairo_image_surface_get_stride(raster)) *
                                      std::size_t(c.height) / std::size_t(sysconf(_SC_PAGESIZE));
            EXPECT_GE(residentPages(raster), pages);
        }
        EXPECT_EQ(sumOfPixels(raster), 4 * std::uint64_t(0xffffffff)) << c.width;
        cairo_surface_destroy(raster);
    }
}
