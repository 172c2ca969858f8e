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
    if (const auto kept = kept_.find(key)) return *kept;
    // Blurred outside the lock, so other threads' shadows are not kept waiting; two threads making the
    // same mask at once both keep theirs only until the second replaces the first.
    cairo_surface_t* made = make();
    if (!made) return nullptr;
    const std::size_t bytes =
        std::size_t(cairo_image_surface_get_stride(made)) * std::size_t(cairo_image_surface_get_height(made));
    kept_.keep(key, {}, cairo_surface_reference(made), bytes);
    return made;
}

std::size_t ShadowMaskCache::bytesUsed() const {
    return kept_.bytesUsed();
}

std::size_t ShadowMaskCache::count() const {
    return kept_.count();
}

std::uint64_t ShadowMaskCache::masksMade() const {
    return kept_.surfacesMade();
}

void ShadowMaskCache::clear() {
    kept_.clear();
}

}  // namespace platform
