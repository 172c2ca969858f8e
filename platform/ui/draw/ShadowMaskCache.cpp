#include "platform/ui/draw/ShadowMaskCache.h"

#include <cairo.h>

#include <algorithm>

namespace platform {

ShadowMaskCache& ShadowMaskCache::shared() {
    static ShadowMaskCache cache;
    return cache;
}

ShadowMaskCache::~ShadowMaskCache() {
    clear();
}

cairo_surface_t* ShadowMaskCache::mask(const ShadowMaskKey& key,
                                       const std::function<cairo_surface_t*()>& make) {
    {
        std::lock_guard lock(mutex_);
        const auto kept =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
        if (kept != entries_.end()) {
            kept->lastUse = ++uses_;
            return cairo_surface_reference(kept->surface);
        }
    }
    // Blurred outside the lock, so other threads' shadows are not kept waiting; two threads making the
    // same mask at once both keep theirs only until the second replaces the first.
    cairo_surface_t* made = make();
    if (!made) return nullptr;
    const std::size_t bytes =
        std::size_t(cairo_image_surface_get_stride(made)) * std::size_t(cairo_image_surface_get_height(made));
    std::lock_guard lock(mutex_);
    ++made_;
    if (bytes > budgetBytes_) return made;  // used once and not kept
    const auto same =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (same != entries_.end()) {
        bytesUsed_ -= same->bytes;
        cairo_surface_destroy(same->surface);
        entries_.erase(same);
    }
    dropLeastRecentlyUsedOver(budgetBytes_ - bytes);
    entries_.push_back({key, cairo_surface_reference(made), bytes, ++uses_});
    bytesUsed_ += bytes;
    return made;
}

void ShadowMaskCache::dropLeastRecentlyUsedOver(std::size_t budget) {
    while (bytesUsed_ > budget && !entries_.empty()) {
        const auto oldest =
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        bytesUsed_ -= oldest->bytes;
        cairo_surface_destroy(oldest->surface);
        entries_.erase(oldest);
    }
}

std::size_t ShadowMaskCache::bytesUsed() const {
    std::lock_guard lock(mutex_);
    return bytesUsed_;
}

std::size_t ShadowMaskCache::count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::uint64_t ShadowMaskCache::masksMade() const {
    std::lock_guard lock(mutex_);
    return made_;
}

void ShadowMaskCache::clear() {
    std::lock_guard lock(mutex_);
    dropLeastRecentlyUsedOver(0);
}

}  // namespace platform
