#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {
class Image;
}

// Pixel buffers of finished pictures, kept for the next render: a fresh buffer of a whole diagram
// costs a page fault per page, more than the render itself. At most `limit` buffers wait here, as
// many as renders run at once, so the memory held stays about one buffer per render. Buffers beyond
// that go back to the system when freed (the pool has large blocks mapped on their own, as the app
// does, process-wide). A pool must outlive every picture it hands out.
class PixelBufferPool {
public:
    explicit PixelBufferPool(std::size_t limit);

    // A buffer of `pixels` pixels, a kept one (holding what its last picture left) when one is large
    // enough; nothing, with a message on standard error, when none can be allocated.
    std::optional<std::vector<std::uint32_t>> take(std::size_t pixels);
    // The picture of the buffer; when the picture is let go its buffer comes back here.
    std::shared_ptr<platform::Image> pictureOf(int width, int height, std::vector<std::uint32_t> pixels);
    // Whether pictureOf made the picture: letting it go then costs no more than keeping its buffer.
    static bool isPoolPicture(const std::shared_ptr<platform::Image>& picture);

private:
    // Deletes a picture handed out by taking the pixels out of the picture that owns them.
    struct BufferReturn {
        PixelBufferPool* pool;
        std::shared_ptr<platform::Image> owner;
        void operator()(platform::Image*);
    };

    void giveBack(std::vector<std::uint32_t> buffer);

    const std::size_t limit_;
    std::mutex mutex_;
    std::vector<std::vector<std::uint32_t>> kept_;
};
