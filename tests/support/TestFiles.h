#pragma once
#include "platform/core/Bytes.h"

#include <filesystem>
#include <optional>

namespace testsupport {

// The tests/ folder of the source tree, for fixtures kept beside the tests (reference pictures).
std::filesystem::path testsFolder();

// A file a test wrote or keeps beside it (a shot, a reference picture, a stored file it looks into), read
// whole; nothing when it cannot be read or holds more than 256 MB.
std::optional<platform::Bytes> readTestFile(const std::filesystem::path& path);

// Puts a file of 64 GB at the path (its folders made as needed), sparse so it takes no disk: what a
// damaged home may hold in the place of any of the app's files. False when it could not be made.
bool makeHugeFile(const std::filesystem::path& path);

}  // namespace testsupport
