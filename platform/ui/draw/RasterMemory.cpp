#include "platform/ui/draw/RasterMemory.h"

#include "platform/core/Dispatch.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {
namespace {

constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kLargePageBytes = std::size_t(2) << 20;

std::size_t roundedToPages(std::size_t bytes) {
    return (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
}

// Memory from the system on a large-page boundary, asked to be backed by large pages: one fault then
// maps 2 MB where small pages take 512.
std::byte* mapAligned(std::size_t bytes) {
    const std::size_t padded = bytes + kLargePageBytes;
    void* mapped = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* start = static_cast<std::byte*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    auto* aligned = start + (kLargePageBytes - address % kLargePageBytes) % kLargePageBytes;
    if (aligned > start) munmap(start, std::size_t(aligned - start));
    if (auto* tail = aligned + bytes; tail < start + padded) munmap(tail, std::size_t(start + padded - tail));
    madvise(aligned, bytes, MADV_HUGEPAGE);
    return aligned;
}

// Maps in every page of memory nothing uses yet, so the faults happen here rather than where it is drawn
// into (writing each page where the system cannot populate).
void populate(std::byte* memory, std::size_t bytes) {
    if (madvise(memory, bytes, MADV_POPULATE_WRITE) == 0) return;
    for (std::size_t offset = 0; offset < bytes; offset += kPageBytes)
        static_cast<volatile std::byte*>(memory)[offset] = std::byte{0};
}

// Gives memory back to the system, clean for AddressSanitizer: whatever is mapped there next is not
// taken for a freed raster.
void unmap(std::byte* memory, std::size_t bytes) {
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
    munmap(memory, bytes);
}

}  // namespace

RasterMemory& RasterMemory::shared() {
    // Never destroyed: rasters may be given back while the process ends.
    static const auto* instance = new std::shared_ptr<RasterMemory>(std::make_shared<RasterMemory>());
    return **instance;
}

RasterMemory::~RasterMemory() {
    for (const auto& chunk : chunks_) unmap(chunk->base, kChunkBytes);
}

std::byte* RasterMemory::allocate(std::size_t bytes) {
    const std::size_t length = roundedToPages(bytes);
    if (length > kLargestChunkBlock) {
        std::byte* block = mapAligned(length);
        std::lock_guard lock(mutex_);
        if (block) singleBlockBytes_ += length;
        return block;
    }
    std::byte* block = nullptr;
    bool prepareAhead = false;
    {
        std::lock_guard lock(mutex_);
        block = takeFromChunksLocked(length);
        prepareAhead = block && startsPreparingLocked();
    }
    if (prepareAhead) prepareChunkAhead();
    if (block) {
        ASAN_UNPOISON_MEMORY_REGION(block, length);
        std::memset(block, 0, length);
    }
    return block;
}

void RasterMemory::release(std::byte* block, std::size_t bytes) {
    const std::size_t length = roundedToPages(bytes);
    if (length > kLargestChunkBlock) {
        unmap(block, length);
        std::lock_guard lock(mutex_);
        singleBlockBytes_ -= length;
        return;
    }
    ASAN_POISON_MEMORY_REGION(block, length);
    std::lock_guard lock(mutex_);
    const auto chunk = std::ranges::find_if(chunks_, [&](const auto& candidate) {
        return block >= candidate->base && block < candidate->base + kChunkBytes;
    });
    giveBackLocked(**chunk, std::size_t(block - (*chunk)->base), length);
    dropSpareEmptyChunksLocked();
}

std::size_t RasterMemory::mappedBytes() const {
    std::lock_guard lock(mutex_);
    return chunks_.size() * kChunkBytes + singleBlockBytes_;
}

// The first run that fits, in the chunks in the order they came; a chunk is mapped here, on the caller's
// thread, only when none has room (the one prepared ahead not ready yet).
std::byte* RasterMemory::takeFromChunksLocked(std::size_t length) {
    if (std::byte* block = takeFromFreeRunsLocked(length)) return block;
    std::byte* base = mapAligned(kChunkBytes);
    if (!base) return nullptr;
    addChunkLocked(base);
    return takeFromFreeRunsLocked(length);
}

std::byte* RasterMemory::takeFromFreeRunsLocked(std::size_t length) {
    for (const auto& chunk : chunks_) {
        const auto run =
            std::ranges::find_if(chunk->freeRuns, [&](const auto& r) { return r.second >= length; });
        if (run == chunk->freeRuns.end()) continue;
        const auto [offset, runLength] = *run;
        chunk->freeRuns.erase(run);
        if (runLength > length) chunk->freeRuns.emplace(offset + length, runLength - length);
        chunk->used += length;
        return chunk->base + offset;
    }
    return nullptr;
}

void RasterMemory::addChunkLocked(std::byte* base) {
    ASAN_POISON_MEMORY_REGION(base, kChunkBytes);
    auto chunk = std::make_unique<Chunk>();
    chunk->base = base;
    chunk->freeRuns.emplace(0, kChunkBytes);
    chunks_.push_back(std::move(chunk));
}

// Joins the run to free neighbours on both sides.
void RasterMemory::giveBackLocked(Chunk& chunk, std::size_t offset, std::size_t length) {
    chunk.used -= length;
    auto next = chunk.freeRuns.lower_bound(offset);
    if (next != chunk.freeRuns.end() && next->first == offset + length) {
        length += next->second;
        next = chunk.freeRuns.erase(next);
    }
    if (next != chunk.freeRuns.begin()) {
        const auto previous = std::prev(next);
        if (previous->first + previous->second == offset) {
            offset = previous->first;
            length += previous->second;
            chunk.freeRuns.erase(previous);
        }
    }
    chunk.freeRuns.emplace(offset, length);
}

std::size_t RasterMemory::emptyChunksLocked() const {
    return std::size_t(std::ranges::count_if(chunks_, [](const auto& chunk) { return chunk->used == 0; }));
}

// Whether a chunk is to be prepared now: too few are empty and none is on its way.
bool RasterMemory::startsPreparingLocked() {
    if (preparing_ || emptyChunksLocked() >= kChunksReady) return false;
    preparing_ = true;
    return true;
}

// One chunk at a time, on the background queue; each prepared one asks for the next until enough wait.
void RasterMemory::prepareChunkAhead() {
    dispatchBackground([weak = weak_from_this()] {
        std::byte* base = mapAligned(kChunkBytes);
        if (base) populate(base, kChunkBytes);
        if (const auto memory = weak.lock())
            memory->adoptPreparedChunk(base);
        else if (base)
            unmap(base, kChunkBytes);
    });
}

void RasterMemory::adoptPreparedChunk(std::byte* base) {
    bool prepareNext = false;
    {
        std::lock_guard lock(mutex_);
        preparing_ = false;
        if (!base) return;
        addChunkLocked(base);
        dropSpareEmptyChunksLocked();
        prepareNext = startsPreparingLocked();
    }
    if (prepareNext) prepareChunkAhead();
}

// The chunks kept ready stay empty for the next rasters; more go back to the system.
void RasterMemory::dropSpareEmptyChunksLocked() {
    std::size_t kept = 0;
    std::erase_if(chunks_, [&](const auto& chunk) {
        if (chunk->used != 0 || kept++ < kChunksReady) return false;
        unmap(chunk->base, kChunkBytes);
        return true;
    });
}

}  // namespace platform
