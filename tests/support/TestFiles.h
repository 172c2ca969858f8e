#pragma once
#include <filesystem>

namespace testsupport {

// The tests/ folder of the source tree, for fixtures kept beside the tests (reference pictures).
std::filesystem::path testsFolder();

}  // namespace testsupport
