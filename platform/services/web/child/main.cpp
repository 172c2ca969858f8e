// The page process: one web page read, laid out and drawn away from the app, within bounds the system
// holds it to. The app starts it with its socket and the shared slice memory on known descriptors.
#include "platform/services/web/WebPage.h"
#include "platform/services/web/child/PageServer.h"
#include "platform/services/web/child/SliceDrawing.h"
#include "platform/services/web/wire/PageBounds.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

void limit(int resource, rlim_t value) {
    const rlimit bound{value, value};
    setrlimit(resource, &bound);
}

// The sanitizer's shadow memory takes terabytes of address space: there the app watches the memory in
// use instead.
void holdToBounds() {
    using platform::PageBounds;
#if !defined(__SANITIZE_ADDRESS__)
    limit(RLIMIT_AS, PageBounds::kMaxAddressSpace);
#endif
    limit(RLIMIT_CPU, PageBounds::kMaxCpuSeconds);
    limit(RLIMIT_CORE, 0);
}

// The first page pays for the fonts and the default styles, and the first slices for the pages of memory
// they are drawn into: paid here, before the app waits on a page.
void warmUp(std::uint8_t* slices) {
    std::memset(slices, 0, platform::PageBounds::kWarmSliceBytes);
    platform::WebPage page("<p>字 a <b>b</b></p>", "", {});
    page.layOut({320, 480});
    platform::drawSlice(page, slices, platform::Rect::make(0, 0, 320, 480), 2);
}

}  // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    holdToBounds();
    void* mapped = mmap(nullptr, platform::PageBounds::kSliceMemoryBytes, PROT_READ | PROT_WRITE, MAP_SHARED,
                        platform::PageBounds::kSliceDescriptor, 0);
    if (mapped == MAP_FAILED) return 2;
    auto* slices = static_cast<std::uint8_t*>(mapped);
    warmUp(slices);
    platform::PageServer(platform::PageBounds::kSocketDescriptor, slices).serve();
    // The app has gone or asked nonsense: nothing is kept, so nothing needs tidying.
    _exit(0);
}
