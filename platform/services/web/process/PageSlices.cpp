#include "platform/services/web/process/PageSlices.h"

#include "platform/ui/draw/Image.h"

#include <cmath>
#include <cstdlib>

namespace platform {

void PageSlices::setSliceHeight(double height) {
    if (height == sliceHeight_) return;
    sliceHeight_ = height;
    forget();
}

void PageSlices::markStale() {
    for (auto& [index, kept] : kept_) kept.stale = true;
}

void PageSlices::forget() {
    kept_.clear();
    asked_.clear();
}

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

void PageSlices::arrived(int index, std::shared_ptr<Image> image, int near) {
    asked_.erase(index);
    kept_[index] = {std::move(image), false};
    while (kept_.size() > std::size_t(kMaxKept)) {
        auto farthest = kept_.begin();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (std::abs(it->first - near) > std::abs(farthest->first - near)) farthest = it;
        kept_.erase(farthest);
    }
}

bool PageSlices::isCurrent(int index) const {
    const auto found = kept_.find(index);
    return found != kept_.end() && !found->second.stale;
}

const Image* PageSlices::image(int index) const {
    const auto found = kept_.find(index);
    return found == kept_.end() ? nullptr : found->second.image.get();
}

Rect PageSlices::frameOf(int index, double width) const {
    return Rect::make(0, index * sliceHeight_, width, sliceHeight_);
}

}  // namespace platform
