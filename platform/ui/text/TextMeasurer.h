#pragma once
#include "platform/ui/text/TextLayout.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace platform {

// Measures texts with a cache: table rows measure the same texts again on every reload and scroll.
class TextMeasurer {
public:
    static TextMeasurer& shared();

    // The bounding size of the text in its font within its limits, and its number of lines.
    TextMetrics measure(const TextBlock& block);
    Size sizeOfText(const std::string& text, const Font& font, Size limit,
                    LineBreakMode mode = LineBreakMode::WordWrap) {
        return measure({text, font, limit, mode, 0}).size;
    }

    size_t cachedCount() const;
    void clearCache();

private:
    struct BlockHash {
        size_t operator()(const TextBlock& block) const;
    };
    // When the cache is full it starts again empty: simpler than ageing entries, and a screen's texts
    // come back within a frame.
    static constexpr size_t kCapacity = 4096;

    mutable std::mutex mutex_;
    std::unordered_map<TextBlock, TextMetrics, BlockHash> cache_;
};

}  // namespace platform
