#pragma once
#include <filesystem>

namespace testsupport {

// The tests/ folder of the source tree, for fixtures kept beside the tests (reference pictures).
std::filesystem::path testsFolder();

// Puts a file of 64 GB at the path (its folders made as needed), sparse so it takes no disk: what a
// damaged home may hold in the place of any of the app's files. False when it could not be made.
bool makeHugeFile(const std::filesystem::path& path);

}  // namespace testsupport
