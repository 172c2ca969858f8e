#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// Every test starts with an empty temporary app home and pictures folder, the main run loop on a virtual
// clock owned by the test's thread, and the background queue running threaded. The home is removed
// afterwards.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& home() const { return home_; }
    // The pictures folder the picture chooser shows (XDG_PICTURES_DIR), empty at the start.
    std::filesystem::path picturesFolder() const { return home_ / "Pictures"; }
    // Where a test writes a picture of a screen: the folder TRAFFIC_UI_SHOTS names, for a person to
    // look at, otherwise the test's home.
    std::filesystem::path shotPath(const std::string& name) const;
    // Runs main-thread tasks (network completions, background results) until `done` holds, however long
    // busy cores keep the background work waiting: the test program's time-out is the only wall limit.
    // True once it holds.
    [[nodiscard]] static bool waitForMain(const std::function<bool()>& done);

private:
    std::filesystem::path home_;
};

}  // namespace testsupport
