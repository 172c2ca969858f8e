/*
 * Locates the tests folder, reads files up to a size cap, and makes a file far larger than that
 * cap.
 */
#include "tests/support/TestFiles.h"

#include "platform/core/Files.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace testsupport {

namespace {

constexpr std::size_t kMaxTestFileLength = std::size_t{256} << 20;
constexpr std::uintmax_t kHugeFileLength = std::uintmax_t{64} << 30;

}  // namespace

std::filesystem::path testsFolder() {
    return TRAFFIC_TESTS_FOLDER;
}

std::optional<platform::Bytes> readTestFile(const std::filesystem::path& path) {
    return platform::readFileOfAtMost(path, kMaxTestFileLength);
}

bool makeHugeFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // This creates or empties the file, as resize_file needs one that exists. The temporary stream
    // is closed before the resize.
    if (!std::ofstream(path, std::ios::trunc)) return false;
    std::filesystem::resize_file(path, kHugeFileLength, error);
    return !error;
}

}  // namespace testsupport
