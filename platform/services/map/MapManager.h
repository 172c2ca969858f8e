#pragma once
#include <string>
#include <string_view>

namespace platform {

// The map component's start-up: the app starts it once at launch with its access key. The key is
// checked for its form (24 letters and digits); maps draw whatever the answer, since the tiles come from
// the configured tile server.
class MapManager {
public:
    static constexpr size_t kKeyLength = 24;

    // False, leaving the manager stopped, for a key of the wrong form.
    bool start(std::string_view key);
    bool isStarted() const { return started_; }
    const std::string& key() const { return key_; }

private:
    std::string key_;
    bool started_ = false;
};

}  // namespace platform
