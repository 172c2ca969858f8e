#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class SliceMemory;

// The drawn slices of a laid-out page kept by the app: page-wide strips, each as tall as the viewport, for
// the part of the page in view and the strips beside it. The page process draws each at a place of the
// shared slice memory the app names, and the app shows it from there: scrolling and a new slice cost no
// copy. A place stays taken while its slice is kept or drawn, so the process never draws over what is
// shown; older drawings stay shown until their new ones come. Main thread only.
class PageSlices {
public:
    static constexpr int kMaxKept = 4;
    // The scale slices are drawn at: the screen's.
    static constexpr double kScale = 2;

    PageSlices() = default;
    ~PageSlices();
    PageSlices(const PageSlices&) = delete;
    PageSlices& operator=(const PageSlices&) = delete;

    // The memory the slices are drawn into; none draws nothing.
    void setMemory(std::shared_ptr<SliceMemory> memory) { memory_ = std::move(memory); }
    // A new slice height (the viewport's) forgets every slice; the same one keeps them.
    void setSliceHeight(double height);
    double sliceHeight() const { return sliceHeight_; }
    // Every slice kept is drawn again when next wanted; it shows until then.
    void markStale();
    void forget();

    // The slices to have for a view of the page from `top` to `bottom`: those in view first, then one on
    // either side, none past `pageHeight`.
    std::vector<int> wanted(double top, double bottom, double pageHeight) const;
    // Those of `wanted` not kept or kept stale, and not being drawn.
    std::vector<int> missing(const std::vector<int>& wanted) const;

    // A slice to be drawn, at a place of the memory and a size in pixels.
    struct Drawing {
        int index = 0;
        std::size_t place = 0;
        int width = 0, height = 0;
    };
    // Takes a place for drawing the slice at that pixel size, letting go of kept slices not `wanted`,
    // farthest first, where none is free; none while wanted slices and drawings under way hold every place.
    std::optional<Drawing> ask(int index, int width, int height, const std::vector<int>& wanted);
    // The drawing has come: kept when `take`, its place freed otherwise. Past kMaxKept, kept slices not
    // `wanted` go, farthest first; a wanted one never does, or it would be asked for again and again.
    void drawn(const Drawing& drawing, bool take, const std::vector<int>& wanted);

    bool isCurrent(int index) const;
    // Whether a drawing of the slice is kept, stale or not.
    bool has(int index) const { return kept_.contains(index); }
    Rect frameOf(int index, double width) const;
    // Paints every pixel of the slices that meet the context's clip: the kept drawings, which are opaque
    // (drawn on white), and the page's `ground` over white where none is kept.
    void draw(cairo_t* context, double width, double height, Color ground) const;

private:
    struct Kept {
        Drawing drawing;
        cairo_surface_t* surface = nullptr;
        bool stale = false;
    };
    bool isFree(std::size_t place, std::size_t bytes) const;
    void letGo(std::map<int, Kept>::iterator kept);
    // Lets go of the kept slice not wanted farthest from the first wanted; false when every kept one is
    // wanted.
    bool letGoOfFarthest(const std::vector<int>& wanted);

    std::shared_ptr<SliceMemory> memory_;
    double sliceHeight_ = 0;
    std::map<int, Kept> kept_;
    std::map<int, Drawing> asked_;   // by slice: the drawing asked for last
    std::vector<Drawing> underWay_;  // every drawing asked for and not yet come, even of slices forgotten
};

}  // namespace platform
