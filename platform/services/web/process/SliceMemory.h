#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// The memory a page process draws its slices into, shared with the app through a descriptor the process is
// started with; the app reads the slices where they were drawn. Its first PageBounds::kWarmSliceBytes are
// touched off the main thread as soon as it is made, so the first slices shown cost no page faults there;
// the mapping goes off the main thread too, once the process and every slice shown from it have let go.
class SliceMemory {
public:
    // Null when the system gives no such memory.
    static std::shared_ptr<SliceMemory> create();
    ~SliceMemory();
    SliceMemory(const SliceMemory&) = delete;
    SliceMemory& operator=(const SliceMemory&) = delete;

    // For the process to be started with; -1 once it has been handed over.
    int descriptor() const { return descriptor_; }
    void closeDescriptor();
    const std::uint8_t* bytes() const { return bytes_; }

private:
    SliceMemory(int descriptor, std::uint8_t* bytes) : descriptor_(descriptor), bytes_(bytes) {}

    int descriptor_;
    std::uint8_t* bytes_;
};

}  // namespace platform
