#pragma once
#include <cstddef>

namespace platform {

// What bounds a page process, on both sides of its socket. The system holds the process to its address
// space and CPU time; the app holds each request to a deadline and ends the process past any of them.
struct PageBounds {
    // Where the process finds its socket and the shared memory it draws slices into.
    static constexpr int kSocketDescriptor = 3;
    static constexpr int kSliceDescriptor = 4;
    // One slice's pixels at most: a page-wide strip a viewport tall at the screen's scale.
    static constexpr int kMaxSliceSide = 2048;
    static constexpr std::size_t kMaxSliceBytes = std::size_t(kMaxSliceSide) * kMaxSliceSide * 4;
    // The shared memory slices are drawn into, each at a place the app names: room for two of the largest,
    // or some ten of a phone's screen, so the process draws the next while the app shows those it has. The
    // first kWarmSliceBytes are touched on both sides before the first page comes: memory touched for the
    // first time costs a page fault for every page of it, tens of milliseconds for one slice.
    static constexpr std::size_t kSliceMemoryBytes = 2 * kMaxSliceBytes;
    static constexpr std::size_t kWarmSliceBytes = kMaxSliceBytes;

    // Address space and memory in use. A 300 KB article laid out and drawn takes some tens of megabytes.
    static constexpr std::size_t kMaxAddressSpace = std::size_t(768) << 20;
    static constexpr std::size_t kMaxResident = std::size_t(512) << 20;
    static constexpr int kMaxCpuSeconds = 30;

    // Real seconds each request may take before the process is ended. Reading and laying out a page fits
    // inside three seconds with the answer shown; a tap's link comes within a second or is never followed.
    static constexpr double kStartSeconds = 10;
    static constexpr double kLoadSeconds = 2.5;
    static constexpr double kLayOutSeconds = 2.5;
    static constexpr double kDrawSeconds = 1.5;
    static constexpr double kLinkSeconds = 1.0;
    static constexpr double kScriptSeconds = 2.0;
    static constexpr double kPictureSeconds = 1.5;

    // A page's pictures: so many distinct addresses, and so many pixels decoded in all; a picture past
    // either is missing, the page still shown.
    static constexpr int kMaxPictures = 300;
    static constexpr long long kMaxPicturePixels = 32LL * 1024 * 1024;
};

}  // namespace platform
