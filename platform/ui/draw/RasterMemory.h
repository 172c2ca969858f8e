#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The memory rasters' pixels live in. A new raster's memory fresh from the system costs a page fault
// every 4 KB when it is first drawn into (on a virtual machine each is a trip to the host, and a busy
// host makes a frame of new rasters last several times its work). Rasters here are carved out of chunks
// of large pages the process keeps: a freed raster's pages serve the next, and empty chunks are kept
// ready, mapped in on the background queue as others are taken, so the main thread seldom meets a fault.
// Empty chunks beyond those go back to the system.
class RasterMemory : public std::enable_shared_from_this<RasterMemory> {
public:
    static RasterMemory& shared();
    RasterMemory() = default;  // made shared: the chunk prepared ahead is handed over through a weak_ptr
    ~RasterMemory();
    RasterMemory(const RasterMemory&) = delete;
    RasterMemory& operator=(const RasterMemory&) = delete;

    // Zeroed, page-aligned memory for `bytes` (more than zero); null when the system has none left.
    std::byte* allocate(std::size_t bytes);
    // Gives back what `allocate(bytes)` returned. Any thread may give back.
    void release(std::byte* block, std::size_t bytes);

    std::size_t mappedBytes() const;  // chunks and single blocks held from the system

    static constexpr std::size_t kChunkBytes = std::size_t(2) << 20;  // one large page
    // Larger blocks get a mapping of their own, returned with them.
    static constexpr std::size_t kLargestChunkBlock = kChunkBytes / 2;
    // Empty chunks kept ready: a page of the camera pager makes about 1.5 MB of new rasters at once.
    static constexpr std::size_t kChunksReady = 2;

private:
    struct Chunk {
        std::byte* base = nullptr;
        std::map<std::size_t, std::size_t> freeRuns;  // offset -> length, neither touching another
        std::size_t used = 0;
    };

    std::byte* takeFromChunksLocked(std::size_t bytes);
    std::byte* takeFromFreeRunsLocked(std::size_t bytes);
    void addChunkLocked(std::byte* base);
    void giveBackLocked(Chunk& chunk, std::size_t offset, std::size_t bytes);
    std::size_t emptyChunksLocked() const;
    bool startsPreparingLocked();
    void prepareChunkAhead();
    void adoptPreparedChunk(std::byte* base);
    void dropSpareEmptyChunksLocked();

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::size_t singleBlockBytes_ = 0;
    bool preparing_ = false;
};

}  // namespace platform
