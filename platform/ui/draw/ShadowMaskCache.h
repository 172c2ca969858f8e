#pragma once
#include "platform/ui/draw/SurfaceBudget.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// What a blurred shadow mask is made from: the outline's size and corners, the blur and the pixels per
// point. Equal keys give the same pixels, so one mask serves every frame and every layer that casts it.
struct ShadowMaskKey {
    double width = 0;
    double height = 0;
    double cornerRadius = 0;
    double sigma = 0;
    double scale = 0;
    bool operator==(const ShadowMaskKey&) const = default;
};

// Finds a kept mask by its key; std::hash<double> gives 0 and -0, which compare equal, the same hash.
struct ShadowMaskKeyHash {
    std::size_t operator()(const ShadowMaskKey& key) const;
};

// Blurred shadow masks kept for reuse within a budget in bytes; the least recently used go first.
// Blurring is most of a shadow's cost, and a shadow's shape rarely changes between frames.
class ShadowMaskCache {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 16u << 20;

    static ShadowMaskCache& shared();
    explicit ShadowMaskCache(std::size_t budgetBytes = kDefaultBudgetBytes) : kept_(budgetBytes) {}
    ShadowMaskCache(const ShadowMaskCache&) = delete;
    ShadowMaskCache& operator=(const ShadowMaskCache&) = delete;

    // The mask for the key, made by `make` when it is not kept; the caller owns the returned reference
    // (cairo_surface_destroy it). Null when `make` gives null. Thread-safe.
    cairo_surface_t* mask(const ShadowMaskKey& key, const std::function<cairo_surface_t*()>& make);

    std::size_t bytesUsed() const;
    std::size_t count() const;
    std::uint64_t masksMade() const;  // how often `make` ran, for seeing reuse
    void clear();

private:
    SurfaceBudget<ShadowMaskKey, std::monostate, ShadowMaskKeyHash> kept_;
};

}  // namespace platform
