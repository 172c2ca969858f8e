#pragma once
#include "platform/core/Bytes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace platform {

// Bytes that never change once made, shared by every copy, so a picture's PNG goes from the decoded
// image into an archive without being copied. Compares by content, like Bytes.
class SharedBytes {
public:
    SharedBytes() = default;  // empty
    SharedBytes(Bytes bytes) : bytes_(std::make_shared<const Bytes>(std::move(bytes))) {}
    explicit SharedBytes(std::shared_ptr<const Bytes> bytes) : bytes_(std::move(bytes)) {}

    const Bytes& bytes() const { return bytes_ ? *bytes_ : noBytes(); }
    operator std::span<const std::uint8_t>() const { return bytes(); }
    size_t size() const { return bytes().size(); }
    bool empty() const { return bytes().empty(); }

    bool operator==(const SharedBytes& other) const { return bytes() == other.bytes(); }

private:
    static const Bytes& noBytes() {
        static const Bytes none;
        return none;
    }

    std::shared_ptr<const Bytes> bytes_;
};

}  // namespace platform
