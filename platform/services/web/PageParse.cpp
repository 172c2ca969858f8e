#include "platform/services/web/PageParse.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

}  // namespace

// Every block gumbo allocates, in one list so that an abandoned parse frees them all; gumbo's own freeing
// walks its tree by recursion, which a deep enough tree overflows.
struct PageParse::Arena {
    struct alignas(std::max_align_t) Block {
        Block* previous;
        Block* next;
        std::size_t size;
    };

    ~Arena() {
        while (newest) {
            Block* block = newest;
            newest = block->previous;
            std::free(block);
        }
    }

    static void* allocate(void* userdata, size_t size) {
        auto& arena = *static_cast<Arena*>(userdata);
        // gumbo allocates for every tag it reads, so the clock is looked at often enough.
        const bool pastTime = ++arena.allocations % 256 == 0 && threadSeconds() > arena.deadline;
        if (pastTime || arena.live + size > kMaxMemory) std::longjmp(arena.abandon, 1);
        auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
        if (!block) std::longjmp(arena.abandon, 1);
        *block = {arena.newest, nullptr, size};
        if (arena.newest) arena.newest->next = block;
        arena.newest = block;
        arena.live += size;
        return block + 1;
    }

    static void deallocate(void* userdata, void* pointer) {
        if (!pointer) return;
        auto& arena = *static_cast<Arena*>(userdata);
        Block* block = static_cast<Block*>(pointer) - 1;
        if (block->previous) block->previous->next = block->next;
        if (block->next) block->next->previous = block->previous;
        if (arena.newest == block) arena.newest = block->previous;
        arena.live -= block->size;
        std::free(block);
    }

    Block* newest = nullptr;
    std::size_t live = 0;
    std::uint64_t allocations = 0;
    double deadline = 0;
    std::jmp_buf abandon;
};

PageParse::PageParse(std::unique_ptr<Arena> arena) : arena_(std::move(arena)) {}

PageParse::~PageParse() = default;

std::unique_ptr<PageParse> PageParse::of(std::string_view html) {
    auto arena = std::make_unique<Arena>();
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Arena::allocate;
    options.deallocator = &Arena::deallocate;
    options.userdata = arena.get();
    // gumbo keeps a copy of all elements open with every error it records; the tree is the same without.
    options.max_errors = 0;
    arena->deadline = threadSeconds() + kMaxSeconds;
    std::unique_ptr<PageParse> parse(new PageParse(std::move(arena)));
    // Nothing between here and gumbo's allocations needs destroying when the parse is abandoned.
    if (setjmp(parse->arena_->abandon) != 0) return nullptr;
    parse->output_ = gumbo_parse_with_options(&options, html.data(), html.size());
    return parse->output_ ? std::move(parse) : nullptr;
}

}  // namespace platform
