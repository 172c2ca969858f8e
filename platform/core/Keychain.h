#pragma once
#include "platform/core/Bytes.h"

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// Generic-password items, one per (service, account), kept in a file of the app home that only the
// owner may read (0600). Any failure (no item, unreadable or damaged file) gives no value.
class Keychain {
public:
    // The items are identifiers and tokens of some hundred bytes; a longer file is damaged and holds no
    // item, and an add that would make the file longer fails.
    static constexpr std::size_t kMaxFileLength = std::size_t{1} << 20;

    static Keychain& shared();

    bool add(const std::string& service, const std::string& account, const Bytes& data);  // false if present
    std::optional<Bytes> query(const std::string& service, const std::string& account) const;
    bool remove(const std::string& service, const std::string& account);  // false if absent

    static std::filesystem::path filePath();

private:
    Keychain() = default;

    mutable std::mutex mutex_;
};

}  // namespace platform
