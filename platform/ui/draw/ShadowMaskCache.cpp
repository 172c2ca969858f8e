#include "platform/ui/draw/ShadowMaskCache.h"

#include <cairo.h>

#include <functional>
#include <initializer_list>

namespace platform {

std::size_t ShadowMaskKeyHash::operator()(const ShadowMaskKey& key) const {
    std::size_t hash = 0;
    for (const double part : {key.width, key.height, key.cornerRadius, key.sigma, key.scale})
        hash = hash * 31 + std::hash<double>{}(part);
    return hash;
}

ShadowMaskCache& ShadowMaskCache::shared() {
    static ShadowMaskCache cache;
    return cache;
}

cairo_surface_t* ShadowMaskCache::mask(const ShadowMaskKey& key,
                                       const std::function<cairo_surface_t*()>& make) {
    {
        std::lock_guard lock(mutex_);
        if (const auto* kept = kept_.find(key)) return cairo_surface_reference(kept->surface);
    }
    // Blurred outside the lock, so other threads' shadows are not kept waiting; two threads making the
    // same mask at once both keep theirs only until the second replaces the first.
    cairo_surface_t* made = make();
    if (!made) return nullptr;
    const std::size_t bytes =
        std::size_t(cairo_image_surface_get_stride(made)) * std::size_t(cairo_image_surface_get_height(made));
    std::lock_guard lock(mutex_);
    ++made_;
    kept_.keep(key, {}, cairo_surface_reference(made), bytes);
    return made;
}

std::size_t ShadowMaskCache::bytesUsed() const {
    std::lock_guard lock(mutex_);
    return kept_.bytesUsed();
}

std::size_t ShadowMaskCache::count() const {
    std::lock_guard lock(mutex_);
    return kept_.count();
}

std::uint64_t ShadowMaskCache::masksMade() const {
    std::lock_guard lock(mutex_);
    return made_;
}

void ShadowMaskCache::clear() {
    std::lock_guard lock(mutex_);
    kept_.clear();
}

}  // namespace platform
