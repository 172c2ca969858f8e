#pragma once
#include "platform/ui/draw/SurfaceBudget.h"
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

class Image;

// Pictures shown at a size other than their own, kept as rasters of the device pixels they cover:
// filtering a picture to another size costs far more than copying its pixels, so a picture is filtered
// once per content, size and place within a pixel, and a scroll by whole pixels or a redraw in place
// only copies. A raster is kept from the second time a picture is drawn alike, so one that glides
// through places within a pixel, or grows in an animation, keeps nothing. Kept within a budget in bytes;
// the least recently used go first. Thread-safe.
class ScaledPictures {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 16u << 20;

    static ScaledPictures& shared();
    explicit ScaledPictures(std::size_t budgetBytes = kDefaultBudgetBytes) : kept_(budgetBytes) {}
    ScaledPictures(const ScaledPictures&) = delete;
    ScaledPictures& operator=(const ScaledPictures&) = delete;

    // Draws the image over the destination (in the context's user space) through a raster of the pixels
    // it covers, which `paint` makes by drawing the image over the destination into the raster's
    // context, or averages it into where it is shrunk well below its size (see PictureShrinking); kept from
    // its second use alike. False, with nothing drawn, where no raster stands in (a turned context, a
    // raster too large for the budget and not averaged): draw it directly then.
    bool draw(cairo_t* context, const Image& image, const Rect& destination,
              const std::function<void(cairo_t*)>& paint);

    void setBudgetBytes(std::size_t budget);  // zero keeps nothing, so every picture draws directly
    std::size_t bytesUsed() const;
    std::size_t count() const;
    std::uint64_t rastersMade() const;  // how often a picture was filtered into a raster, for seeing reuse
    void clear();

    // Which pixels at which size, in steps of a 4096th of a device pixel.
    struct Picture {
        std::uint64_t contentVersion = 0;
        std::int64_t width = 0;
        std::int64_t height = 0;
        bool operator==(const Picture&) const = default;
    };
    // Where the picture's corner falls within the raster's first pixel, and the raster's pixel size.
    struct Placement {
        std::int64_t offsetX = 0;
        std::int64_t offsetY = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Placement&) const = default;
    };
    // A raster each: one icon shown at several places within a pixel at once (markers on a diagram)
    // would otherwise push out its own raster at every other place and be filtered afresh each frame.
    struct Key {
        Picture picture;
        Placement placement;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

private:
    SurfaceBudget<Key, std::monostate, KeyHash> kept_;
};

}  // namespace platform
