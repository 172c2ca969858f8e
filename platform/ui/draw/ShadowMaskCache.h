#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;  // cairo itself stays in the .cpp files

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

// Blurred shadow masks kept for reuse within a budget in bytes; the least recently used go first.
// Blurring is most of a shadow's cost, and a shadow's shape rarely changes between frames.
class ShadowMaskCache {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 16u << 20;

    static ShadowMaskCache& shared();
    explicit ShadowMaskCache(std::size_t budgetBytes = kDefaultBudgetBytes) : budgetBytes_(budgetBytes) {}
    ~ShadowMaskCache();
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
    struct Entry {
        ShadowMaskKey key;
        cairo_surface_t* surface = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };

    void dropLeastRecentlyUsedOver(std::size_t budget);

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::size_t budgetBytes_;
    std::size_t bytesUsed_ = 0;
    std::uint64_t uses_ = 0;
    std::uint64_t made_ = 0;
};

}  // namespace platform
