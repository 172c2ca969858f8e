/*
 * Decides which slices of a page to have drawn and where each goes in the shared memory, and
 * paints the finished ones. A round runs from wanted through missing to ask, which reserves a
 * place, then to drawn, which ends the reservation and may wrap the pixels in a cairo surface for
 * draw to paint. There is no list of free places: a place is taken while a kept slice or a drawing
 * under way covers it. Each drawing from ask must therefore come back through drawn, taken or not,
 * or its place stays blocked.
 */
#include "platform/services/web/process/PageSlices.h"

#include "platform/services/web/process/SliceMemory.h"
#include "platform/services/web/wire/PageBounds.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr std::size_t kPlaceAlignment = 4096;

std::size_t bytesOf(const PageSlices::Drawing& drawing) {
    return std::size_t(drawing.width) * std::size_t(drawing.height) * 4;
}

bool overlaps(std::size_t place, std::size_t bytes, const PageSlices::Drawing& drawing) {
    // Both ranges exclude their end, so a slice may start on the very byte where another stops.
    return place < drawing.place + bytesOf(drawing) && drawing.place < place + bytes;
}

}  // namespace

PageSlices::~PageSlices() {
    forget();
}

void PageSlices::setSliceHeight(double height) {
    if (height == sliceHeight_) return;
    sliceHeight_ = height;
    // An index stands for another stretch of the page once the height changes, so no kept slice
    // can be reused.
    forget();
}

void PageSlices::markStale() {
    // Stale slices are still painted, but count as missing until a new drawing replaces them.
    for (auto& [index, kept] : kept_) kept.stale = true;
}

// Drawings under way keep their places until they come: the process is drawing into them.
void PageSlices::forget() {
    while (!kept_.empty()) letGo(kept_.begin());
    // Lets the same indices be asked for again at once, though the earlier drawings still hold
    // their places in underWay_.
    asked_.clear();
}

// Visible slices come first, then one below and one above. With slices of 500 in a page of 1800, a
// view from 600 to 1500 gives 1, 2, 3, 0: its bottom edge only touches slice 3, which comes as the
// neighbour below.
std::vector<int> PageSlices::wanted(double top, double bottom, double pageHeight) const {
    if (sliceHeight_ <= 0 || pageHeight <= 0) return {};
    const int last = std::max(0, int(std::ceil(pageHeight / sliceHeight_)) - 1);
    const int first = std::clamp(int(std::floor(top / sliceHeight_)), 0, last);
    const int end = std::clamp(int(std::ceil(bottom / sliceHeight_)) - 1, first, last);
    std::vector<int> indices;
    for (int index = first; index <= end; ++index) indices.push_back(index);
    if (end < last) indices.push_back(end + 1);
    if (first > 0) indices.push_back(first - 1);
    return indices;
}

std::vector<int> PageSlices::missing(const std::vector<int>& wanted) const {
    std::vector<int> missing;
    for (int index : wanted) {
        if (!isCurrent(index) && !asked_.contains(index)) missing.push_back(index);
    }
    return missing;
}

bool PageSlices::isFree(std::size_t place, std::size_t bytes) const {
    for (const auto& [index, kept] : kept_)
        if (overlaps(place, bytes, kept.drawing)) return false;
    for (const Drawing& drawing : underWay_)
        if (overlaps(place, bytes, drawing)) return false;
    return true;
}

// The lowest free place, so the pages touched before the first page came serve most slices.
std::optional<PageSlices::Drawing> PageSlices::ask(int index, int width, int height,
                                                   const std::vector<int>& wanted) {
    Drawing drawing{index, 0, width, height};
    const std::size_t bytes = bytesOf(drawing);
    if (!memory_ || width <= 0 || height <= 0 || bytes > PageBounds::kMaxSliceBytes) return std::nullopt;
    // Rounded up to whole multiples of the alignment: 25600 bytes step by 28672.
    const std::size_t stride = (bytes + kPlaceAlignment - 1) / kPlaceAlignment * kPlaceAlignment;
    for (;;) {
        for (std::size_t place = 0; place + bytes <= PageBounds::kSliceMemoryBytes; place += stride) {
            if (!isFree(place, bytes)) continue;
            drawing.place = place;
            asked_[index] = drawing;
            underWay_.push_back(drawing);
            return drawing;
        }
        // Each failed search gives up one kept slice and tries again. It ends without a place when
        // just wanted slices and drawings under way are left, as neither may be overwritten.
        if (!letGoOfFarthest(wanted)) return std::nullopt;
    }
}

void PageSlices::drawn(const Drawing& drawing, bool take, const std::vector<int>& wanted) {
    // The place is compared too: after forget, an index can be under way twice, and the late
    // answer to the first request must not clear the second.
    const auto same = [&](const Drawing& other) {
        return other.index == drawing.index && other.place == drawing.place;
    };
    if (const auto found = std::find_if(underWay_.begin(), underWay_.end(), same); found != underWay_.end())
        underWay_.erase(found);
    if (const auto asked = asked_.find(drawing.index); asked != asked_.end() && same(asked->second))
        asked_.erase(asked);
    if (!take || !memory_) return;
    // The old surface has to be destroyed here, as the assignment below would merely overwrite its
    // pointer.
    if (const auto old = kept_.find(drawing.index); old != kept_.end()) letGo(old);
    // cairo only reads a source surface: the memory is mapped read-only.
    auto* pixels = const_cast<unsigned char*>(memory_->bytes() + drawing.place);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, drawing.width,
                                                                   drawing.height, drawing.width * 4);
    // Makes the surface measure in points, as draw places it.
    cairo_surface_set_device_scale(surface, kScale, kScale);
    kept_[drawing.index] = {drawing, surface, false};
    // Wanted slices are spared, so more than kMaxKept can remain.
    while (kept_.size() > std::size_t(kMaxKept) && letGoOfFarthest(wanted)) {
    }
}

void PageSlices::letGo(std::map<int, Kept>::iterator kept) {
    cairo_surface_destroy(kept->second.surface);
    kept_.erase(kept);
}

// Distance is measured from the first wanted index, which is the topmost visible slice. With 5, 6,
// 7, 4 wanted and 1, 5, 8 kept, slice 1 goes, being 4 away against 3.
bool PageSlices::letGoOfFarthest(const std::vector<int>& wanted) {
    const int middle = wanted.empty() ? 0 : wanted.front();
    auto farthest = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (std::find(wanted.begin(), wanted.end(), it->first) != wanted.end()) continue;
        if (farthest == kept_.end() || std::abs(it->first - middle) > std::abs(farthest->first - middle))
            farthest = it;
    }
    if (farthest == kept_.end()) return false;
    letGo(farthest);
    return true;
}

bool PageSlices::isCurrent(int index) const {
    const auto found = kept_.find(index);
    return found != kept_.end() && !found->second.stale;
}

Rect PageSlices::frameOf(int index, double width) const {
    return Rect::make(0, index * sliceHeight_, width, sliceHeight_);
}

// Slices are drawn on white, so they are opaque and copied as they are.
void PageSlices::draw(cairo_t* context, double width, double height, Color ground) const {
    if (!context || sliceHeight_ <= 0) return;
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    const int first = std::max(0, int(std::floor(top / sliceHeight_)));
    const int last = int(std::ceil(std::min(bottom, height) / sliceHeight_));
    cairo_save(context);
    for (int index = first; index < last; ++index) {
        const Rect frame = frameOf(index, width);
        const auto kept = kept_.find(index);
        const Size drawn = kept == kept_.end() ? Size{}
                                               : Size{kept->second.drawing.width / kScale,
                                                      kept->second.drawing.height / kScale};
        // A slice that is missing or smaller than its frame gets the ground first, so no part of
        // the frame is left unpainted.
        if (drawn.width < frame.width() || drawn.height < frame.height()) {
            // The ground as it shows over the white.
            const double clear = 1 - ground.alpha;
            cairo_set_operator(context, CAIRO_OPERATOR_OVER);
            // Mixed by hand into an opaque colour: red 0.2 at alpha 0.5 gives 0.6.
            cairo_set_source_rgb(context, ground.red * ground.alpha + clear,
                                 ground.green * ground.alpha + clear, ground.blue * ground.alpha + clear);
            cairo_rectangle(context, frame.minX(), frame.minY(), frame.width(), frame.height());
            cairo_fill(context);
        }
        if (kept == kept_.end()) continue;
        cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(context, kept->second.surface, 0, frame.minY());
        // Sampling at the slice's border repeats its edge pixels instead of mixing in
        // transparency, which would show as a seam.
        cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
        cairo_rectangle(context, 0, frame.minY(), drawn.width, drawn.height);
        cairo_fill(context);
    }
    cairo_restore(context);
}

}  // namespace platform
