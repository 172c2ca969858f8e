#include "tests/support/TestFiles.h"

namespace testsupport {

std::filesystem::path testsFolder() {
    return TRAFFIC_TESTS_FOLDER;
}

}  // namespace testsupport
