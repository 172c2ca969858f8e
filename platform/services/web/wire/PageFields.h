#pragma once
#include "platform/core/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes a message's fields one after another: numbers little-endian, texts and bytes after their length.
class PageFieldWriter {
public:
    PageFieldWriter& number(double value);
    PageFieldWriter& count(std::uint32_t value);
    PageFieldWriter& flag(bool value);
    PageFieldWriter& text(std::string_view value);
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

// Reads what PageFieldWriter wrote. Outside data: a field past the end, a number that is not finite or a
// length past what is left makes the reader fail, and every later read gives nothing.
class PageFieldReader {
public:
    explicit PageFieldReader(const Bytes& bytes) : bytes_(bytes) {}

    std::optional<double> number();
    std::optional<std::uint32_t> count();
    std::optional<bool> flag();
    std::optional<std::string> text();
    // True when every field was read and nothing is left over.
    bool isWhole() const { return !failed_ && offset_ == bytes_.size(); }

private:
    bool take(void* into, std::size_t length);

    const Bytes& bytes_;
    std::size_t offset_ = 0;
    bool failed_ = false;
};

}  // namespace platform
