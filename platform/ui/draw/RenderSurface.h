#pragma once
#include "platform/core/Bytes.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;  // cairo itself stays in the .cpp files

namespace platform {

class Image;

// The pixels a frame is drawn into: premultiplied ARGB32 (the layout of platform::Image), sized in points
// and drawn at a number of pixels per point.
class RenderSurface {
public:
    struct PixelRect {
        int x, y, width, height;
    };

    static constexpr double kMaxScale = 4;

    // Null for an empty or oversized area, or a scale that is not a number in (0, kMaxScale].
    static std::unique_ptr<RenderSurface> create(Size points, double scale);
    ~RenderSurface();
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    Size size() const { return points_; }  // in points
    double scale() const { return scale_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // The whole pixels that cover an area given in points, within the surface; none when that is empty
    // or the area is not finite.
    std::optional<PixelRect> pixelsCovering(Rect points) const;
    // Every pixel set to one colour.
    void fill(Color color);
    // The pixels of an area within the surface, row by row, to put back later with restorePixels.
    std::vector<std::uint32_t> copyPixels(const PixelRect& area) const;
    // Puts back pixels copyPixels gave for `copied`, within `area` (which lies inside it).
    void restorePixels(const std::vector<std::uint32_t>& pixels, const PixelRect& copied,
                       const PixelRect& area);
    // 0xAARRGGBB, premultiplied; transparent black outside the surface.
    std::uint32_t pixel(int x, int y) const;
    // A copy of the pixels as an image with this surface's scale.
    std::shared_ptr<Image> toImage() const;
    std::optional<Bytes> pngData() const;

    // For the renderer and the hosts: the surface to draw into or show; rows are stride() bytes apart.
    cairo_surface_t* cairoSurface() const { return surface_; }
    const std::uint8_t* data() const;
    int stride() const;

private:
    RenderSurface(cairo_surface_t* surface, Size points, double scale);

    cairo_surface_t* surface_;
    Size points_;
    double scale_;
    int width_;
    int height_;
};

}  // namespace platform
