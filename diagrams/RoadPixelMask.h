#pragma once
#include <cstdint>
#include <span>

// Marks the road-grey pixels of a picture row in a bit mask, 64 pixels a word, with the widest
// vector compares the processor has (chosen once, at run time): the road scan of a whole diagram
// reads every pixel, so it runs at memory speed only when it compares many pixels at once.
namespace RoadPixelMask {

// How many pixels one compare takes: the most the processor can, or four (the SSE2 every x86-64 has,
// which processors without AVX2 use; asked for by name, it runs on any machine).
enum class Compares { Widest, FourAtATime };

// Bit x of `bits` (room for (row.size() + 63) / 64 words) is set when pixel x of the row is road
// grey; the bits past the row's end are clear. True when some road pixel is not fully opaque.
bool scan(std::span<const std::uint32_t> row, std::uint64_t* bits, Compares compares = Compares::Widest);

}  // namespace RoadPixelMask
