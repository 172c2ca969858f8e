#pragma once
#include "platform/core/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace platform {

// The file's first `limit` bytes (all of a shorter file), or nothing when it cannot be read.
std::optional<Bytes> readFileHead(const std::filesystem::path& path, std::size_t limit);
// The whole file when it holds at most `maxLength` bytes; nothing, with nothing read, when it holds more
// or cannot be read. Every whole read names its bound, so a damaged or foreign file of any size costs
// no more than that.
std::optional<Bytes> readFileOfAtMost(const std::filesystem::path& path, std::size_t maxLength);

// Writes to a temporary file in the same folder, flushes it to disk and renames it over the target,
// so a write interrupted at any point leaves the old file whole. False when any step fails. The new
// file gets `permissions` from its first byte on.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         unsigned permissions = 0644);

// Moves a damaged file, or whatever else stands in a file's place, out of the way ("name.corrupt",
// numbered when that is taken), so it is neither read again nor in the way of the next write, and is
// kept for a person to look at. False when nothing could be moved.
bool setAside(const std::filesystem::path& path);

// Size in bytes of a regular file, nothing when there is none.
std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path);
// Total size of the regular files under a folder, 0 when it does not exist.
std::uintmax_t folderSize(const std::filesystem::path& path);

// Test hook: when set, called after half of the bytes of an atomic write have gone to the temporary file.
extern void (*atomicWriteMidpointHook)();

}  // namespace platform
