#pragma once
#include "platform/ui/view/Geometry.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace platform {

class Image;

// The drawn slices of a laid-out page kept by the app: page-wide strips, each as tall as the viewport, for
// the part of the page in view and the strips beside it, so scrolling costs a copy of their pixels. Older
// drawings stay shown until their new ones come. Main thread only.
class PageSlices {
public:
    static constexpr int kMaxKept = 6;

    // A new slice height (the viewport's) forgets every slice; the same one keeps them.
    void setSliceHeight(double height);
    double sliceHeight() const { return sliceHeight_; }
    // Every slice kept is drawn again when next wanted; it shows until then.
    void markStale();
    void forget();

    // The slices to have for a view of the page from `top` to `bottom`: those in view first, then one on
    // either side, none past `pageHeight`.
    std::vector<int> wanted(double top, double bottom, double pageHeight) const;
    // Those of `wanted` not kept or kept stale, and not already asked for.
    std::vector<int> missing(const std::vector<int>& wanted) const;
    void asked(int index) { asked_.insert(index); }
    // The drawing of an asked slice (null when it could not be drawn); the farthest from `near` go first
    // when too many are kept.
    void arrived(int index, std::shared_ptr<Image> image, int near);
    void askFailed(int index) { asked_.erase(index); }
    bool isAsked(int index) const { return asked_.contains(index); }

    bool isCurrent(int index) const;
    // The drawing of a slice, stale or not; null when none is kept.
    const Image* image(int index) const;
    Rect frameOf(int index, double width) const;

private:
    struct Kept {
        std::shared_ptr<Image> image;
        bool stale = false;
    };
    double sliceHeight_ = 0;
    std::map<int, Kept> kept_;
    std::set<int> asked_;
};

}  // namespace platform
