// A stand-in for the page process that misbehaves as FAKE_PAGE_FAULT says, after it has said it is ready:
// "crash" dies at the first request, "hang" never answers, "allocate" takes memory until it is stopped,
// "garbage" answers with bytes that are no message, "wrong" with a message that was not asked for, "long"
// with a frame longer than any answer may be.
#include "platform/services/web/wire/PageBounds.h"
#include "platform/services/web/wire/PageChannel.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

using namespace platform;

namespace {

void allocateForever() {
    std::vector<char*> taken;
    for (;;) {
        constexpr std::size_t kChunk = 16 << 20;
        char* chunk = static_cast<char*>(std::malloc(kChunk));
        if (!chunk) std::abort();
        std::memset(chunk, 1, kChunk);
        taken.push_back(chunk);
    }
}

}  // namespace

int main() {
    const char* fault = std::getenv("FAKE_PAGE_FAULT");
    const std::string_view chosen = fault ? fault : "";
    PageChannel channel(PageBounds::kSocketDescriptor, PageMessageLimits::kMaxToProcess);
    if (!channel.send({PageMessageType::Ready, {}}) || !channel.receive()) return 0;
    if (chosen == "crash") std::abort();
    if (chosen == "allocate") allocateForever();
    if (chosen == "garbage") {
        const char junk[] = "\xff\xff\xff\xff\xff not a message";
        if (write(PageBounds::kSocketDescriptor, junk, sizeof junk) < 0) return 1;
    } else if (chosen == "wrong") {
        channel.send({PageMessageType::Drawn, {}});
    } else if (chosen == "long") {
        const unsigned char header[] = {std::uint8_t(PageMessageType::Loaded), 0xff, 0xff, 0xff, 0x7f};
        if (write(PageBounds::kSocketDescriptor, header, sizeof header) < 0) return 1;
    }
    for (;;) pause();
}
