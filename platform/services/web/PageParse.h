#pragma once
// For the web page's own .cpp files only: it pulls in gumbo.
#include <gumbo.h>

#include <memory>
#include <string_view>

namespace platform {

// A page parsed by gumbo, the parser litehtml reads pages with, within a budget of work and memory. gumbo
// knows no bounds of its own: on a deeply nested page every tag searches all elements open, which took
// minutes for a megabyte of <div/>, and a few dozen formatting elements left open are made again inside
// every later paragraph, which made millions of elements of 13 KB. Past the budget the parse is abandoned
// and all it allocated freed.
class PageParse {
public:
    // gumbo's thread CPU time and live memory; a page of a megabyte takes some tens of milliseconds and
    // tens of megabytes.
    static constexpr double kMaxSeconds = 0.25;
    static constexpr std::size_t kMaxMemory = 64 << 20;

    // The parsed page, or null when gumbo passed the budget.
    static std::unique_ptr<PageParse> of(std::string_view html);
    ~PageParse();
    PageParse(const PageParse&) = delete;
    PageParse& operator=(const PageParse&) = delete;

    const GumboOutput& output() const { return *output_; }

private:
    struct Arena;
    explicit PageParse(std::unique_ptr<Arena> arena);

    std::unique_ptr<Arena> arena_;
    GumboOutput* output_ = nullptr;  // in the arena
};

}  // namespace platform
