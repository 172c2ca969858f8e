#include "tests/support/TestFiles.h"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace testsupport {

namespace {

constexpr std::uintmax_t kHugeFileLength = std::uintmax_t{64} << 30;

}  // namespace

std::filesystem::path testsFolder() {
    return TRAFFIC_TESTS_FOLDER;
}

bool makeHugeFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!std::ofstream(path, std::ios::trunc)) return false;
    std::filesystem::resize_file(path, kHugeFileLength, error);
    return !error;
}

}  // namespace testsupport
