#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// One value of a login (a token, a user id, a name) kept in its own file of the Caches folder as a
// keyed archive whose root is the text, or no root while there is none. It is read on first use; a
// missing or unreadable file is no value. Setting the value it already holds writes nothing.
class StoredLoginValue {
public:
    // A value's archive is some hundred bytes; a longer file is damaged and holds no value, and a value
    // whose archive would be longer is not written.
    static constexpr std::size_t kMaxFileLength = std::size_t{64} << 10;

    explicit StoredLoginValue(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::optional<std::string>& get();
    // True when the value changed (and its file was written).
    bool set(std::optional<std::string> value);

    static bool write(const std::optional<std::string>& value, const std::string& fileName);
    static std::optional<std::string> getObj(const std::string& fileName);
    static std::filesystem::path createPath(const std::string& fileName);

private:
    std::string fileName_;
    std::optional<std::string> value_;
};
