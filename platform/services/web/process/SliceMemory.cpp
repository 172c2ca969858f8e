#include "platform/services/web/process/SliceMemory.h"

#include "platform/core/Dispatch.h"
#include "platform/services/web/wire/PageBounds.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kPageBytes = 4096;

}  // namespace

std::shared_ptr<SliceMemory> SliceMemory::create() {
    const int descriptor = memfd_create("page-slices", MFD_CLOEXEC);
    if (descriptor < 0) return nullptr;
    void* mapped = MAP_FAILED;
    if (ftruncate(descriptor, off_t(PageBounds::kSliceMemoryBytes)) == 0)
        mapped = mmap(nullptr, PageBounds::kSliceMemoryBytes, PROT_READ, MAP_SHARED, descriptor, 0);
    if (mapped == MAP_FAILED) {
        close(descriptor);
        return nullptr;
    }
    std::shared_ptr<SliceMemory> memory(new SliceMemory(descriptor, static_cast<std::uint8_t*>(mapped)));
    // Reading a byte of each page maps it into the app, where the renderer would otherwise fault it in.
    dispatchBackground([kept = std::weak_ptr<const SliceMemory>(memory)] {
        const auto self = kept.lock();
        if (!self) return;
        std::uint8_t sum = 0;
        for (std::size_t offset = 0; offset < PageBounds::kWarmSliceBytes; offset += kPageBytes)
            sum ^= static_cast<const volatile std::uint8_t*>(self->bytes())[offset];
        (void)sum;
    });
    return memory;
}

void SliceMemory::closeDescriptor() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

// Unmapping what was touched takes a millisecond or more: the main thread does not wait for it.
SliceMemory::~SliceMemory() {
    closeDescriptor();
    dispatchBackground([bytes = bytes_] { munmap(bytes, PageBounds::kSliceMemoryBytes); });
}

}  // namespace platform
