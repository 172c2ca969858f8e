#include "diagrams/PixelBufferPool.h"

#include "platform/core/LargeBlocks.h"
#include "platform/core/Log.h"
#include "platform/ui/draw/Image.h"

#include <algorithm>
#include <new>

// Whole pictures must come from mappings of their own: otherwise a refresh on several threads ends with
// many pictures' worth kept in those threads' heaps.
PixelBufferPool::PixelBufferPool(std::size_t limit) : limit_(limit) {
    platform::mapLargeBlocksOnTheirOwn();
}

std::optional<std::vector<std::uint32_t>> PixelBufferPool::take(std::size_t pixels) {
    {
        std::lock_guard lock(mutex_);
        const auto fits =
            std::ranges::find_if(kept_, [&](const auto& kept) { return kept.capacity() >= pixels; });
        if (fits != kept_.end()) {
            std::vector<std::uint32_t> buffer = std::move(*fits);
            kept_.erase(fits);
            buffer.resize(pixels);
            return buffer;
        }
    }
    try {
        return std::vector<std::uint32_t>(pixels);
    } catch (const std::bad_alloc&) {
        platform::logMessage("Memory not allocated!", platform::LogLevel::Error);
        return std::nullopt;
    }
}

// The picture handed out shares the one that owns the pixels; when its last holder lets go, the
// pixels are taken out of the dying picture and kept.
std::shared_ptr<platform::Image> PixelBufferPool::pictureOf(int width, int height,
                                                            std::vector<std::uint32_t> pixels) {
    std::shared_ptr<platform::Image> owner = platform::Image::fromPixels(width, height, std::move(pixels));
    if (!owner) return nullptr;
    platform::Image* picture = owner.get();
    return std::shared_ptr<platform::Image>(picture, BufferReturn{this, std::move(owner)});
}

bool PixelBufferPool::isPoolPicture(const std::shared_ptr<platform::Image>& picture) {
    return std::get_deleter<BufferReturn>(picture) != nullptr;
}

void PixelBufferPool::BufferReturn::operator()(platform::Image*) {
    owner->editPixels([this](auto& pixels) { pool->giveBack(std::move(pixels)); });
    owner.reset();
}

// The largest buffers are kept: a larger one serves every picture a smaller one would.
void PixelBufferPool::giveBack(std::vector<std::uint32_t> buffer) {
    std::lock_guard lock(mutex_);
    kept_.push_back(std::move(buffer));
    std::ranges::sort(kept_, std::greater(), &std::vector<std::uint32_t>::capacity);
    if (kept_.size() > limit_) kept_.resize(limit_);
}
