#pragma once
#include <cstdint>
#include <span>

namespace platform {

// Whether bytes are a binary property list that can be expanded into a tree safely: header,
// trailer, offsets, counts and references are in range; no array, set or dictionary is reached
// twice (so there is no cycle and no exponential sharing); containers nest at most maxDepth deep;
// the strings and data the tree would hold, counting each reference, stay within maxTreeBytes; and
// no text holds a NUL character.
// The property-list parser expands shared references, recurses without bounds and asserts on NUL
// characters, so hostile bytes are checked here before it sees them.
bool isBoundedBinaryPlist(std::span<const std::uint8_t> bytes, int maxDepth, std::uint64_t maxTreeBytes);

}  // namespace platform
