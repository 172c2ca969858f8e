/*
 * Answers measurements from a map keyed by the normalized block and lays a text out only on a
 * miss. One mutex guards the map, so several threads may measure at once. Clearing also drops the
 * layouts kept for drawing.
 */
#include "platform/ui/text/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {
namespace {

// The shifted seed makes the result depend on order: limits of 100 by 50 and 50 by 100 do not
// cancel out as a plain xor would let them.
void combine(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

TextMeasurer& TextMeasurer::shared() {
    static TextMeasurer measurer;
    return measurer;
}

size_t TextMeasurer::BlockHash::operator()(const TextBlock& block) const {
    size_t seed = std::hash<std::string>{}(block.text);
    for (const double value : {block.font.pointSize, block.limit.width, block.limit.height})
        combine(seed, std::hash<double>{}(value));
    combine(seed, std::hash<bool>{}(block.font.bold));
    combine(seed, std::hash<int>{}(int(block.lineBreakMode)));
    combine(seed, std::hash<int>{}(block.numberOfLines));
    return seed;
}

TextMetrics TextMeasurer::measure(const TextBlock& original) {
    // Blocks that lay out alike share one entry (and a limit that is not a number still finds its entry).
    const TextBlock block = normalizedBlock(original);
    {
        std::lock_guard lock(mutex_);
        if (const auto found = cache_.find(block); found != cache_.end()) return found->second;
    }
    // Laid out without the lock, so hits elsewhere need not wait. Two threads missing the same
    // block both lay it out, and emplace keeps the first entry.
    const TextMetrics metrics = layOutText(block);
    std::lock_guard lock(mutex_);
    if (cache_.size() >= kCapacity) cache_.clear();
    cache_.emplace(block, metrics);
    return metrics;
}

size_t TextMeasurer::cachedCount() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

void TextMeasurer::clearCache() {
    {
        std::lock_guard lock(mutex_);
        cache_.clear();
    }
    forgetLaidOutTexts();
}

}  // namespace platform
