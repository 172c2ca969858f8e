/*
 * Checks an access key's form and keeps the key if it passes.
 */
#include "platform/services/map/MapManager.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool MapManager::start(std::string_view key) {
    // The unsigned cast matters: std::isalnum is undefined for negative char values.
    const bool wellFormed = key.size() == kKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) != 0;
                            });
    if (!wellFormed) return false;
    key_ = std::string(key);
    started_ = true;
    return true;
}

}  // namespace platform
