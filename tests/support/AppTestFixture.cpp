/*
 * Gives a test its own temporary home and resets the shared background queue and main run loop
 * before and after it. The home is made first, since the app root and the pictures folder are both
 * set from it.
 */
#include "tests/support/AppTestFixture.h"

#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "tests/support/UntilItHappens.h"

#include <cstdlib>
#include <string>

namespace testsupport {

void AppTest::SetUp() {
    // mkdtemp overwrites the X's in place, so it needs a writable string, which afterwards holds
    // the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "traffic-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    platform::AppHome::setRoot(home_);
    // The picture chooser shows the test's own pictures folder, never the user's.
    std::filesystem::create_directories(picturesFolder());
    ::setenv("XDG_PICTURES_DIR", picturesFolder().c_str(), 1);
    platform::BackgroundQueue::shared().setManual(false);
    platform::RunLoop::main().useVirtualClock();
}

void AppTest::TearDown() {
    platform::BackgroundQueue::shared().setManual(false);
    // Background work ends first, as it could still queue main-thread tasks or use files in the
    // home.
    platform::BackgroundQueue::shared().waitUntilIdle();
    platform::RunLoop::main().useVirtualClock();  // drops whatever the test left queued
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

std::filesystem::path AppTest::shotPath(const std::string& name) const {
    const char* kept = std::getenv("TRAFFIC_UI_SHOTS");
    return (kept && *kept ? std::filesystem::path(kept) : home_) / (name + ".png");
}

bool AppTest::waitForMain(const std::function<bool()>& done) {
    return runUntilItHappens(done);
}

}  // namespace testsupport
