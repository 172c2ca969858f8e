/*
 * Packs numbers, counts, flags and texts into one run of bytes and reads them back. No field
 * carries a type or a name, so the reader must ask for the same fields in the order they were
 * written. A failed read sticks: the reads after it give nothing.
 */
#include "platform/services/web/wire/PageFields.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace platform {

static_assert(std::endian::native == std::endian::little, "the page wire is written as the machine holds it");

namespace {

template <class T>
void append(Bytes& bytes, const T& value) {
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

}  // namespace

PageFieldWriter& PageFieldWriter::number(double value) {
    append(bytes_, value);
    return *this;
}

PageFieldWriter& PageFieldWriter::count(std::uint32_t value) {
    append(bytes_, value);
    return *this;
}

PageFieldWriter& PageFieldWriter::flag(bool value) {
    bytes_.push_back(value ? 1 : 0);
    return *this;
}

PageFieldWriter& PageFieldWriter::text(std::string_view value) {
    count(std::uint32_t(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    return *this;
}

bool PageFieldReader::take(void* into, std::size_t length) {
    // Compares with what is left rather than adding length to the offset, a sum that could
    // overflow; the offset never passes the size.
    if (failed_ || length > bytes_.size() - offset_) {
        failed_ = true;
        return false;
    }
    if (length > 0) std::memcpy(into, bytes_.data() + offset_, length);
    offset_ += length;
    return true;
}

std::optional<double> PageFieldReader::number() {
    double value = 0;
    if (!take(&value, sizeof value)) return std::nullopt;
    if (!std::isfinite(value)) {
        failed_ = true;
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint32_t> PageFieldReader::count() {
    std::uint32_t value = 0;
    if (!take(&value, sizeof value)) return std::nullopt;
    return value;
}

std::optional<bool> PageFieldReader::flag() {
    std::uint8_t value = 0;
    if (!take(&value, 1)) return std::nullopt;
    // The writer makes only 0 or 1, so a byte such as 2 fails the reader for good.
    if (value > 1) failed_ = true;
    return failed_ ? std::nullopt : std::optional(value == 1);
}

std::optional<std::string> PageFieldReader::text() {
    const auto length = count();
    // Checked before the string is made, so a huge length in a short message allocates nothing.
    if (!length || *length > bytes_.size() - offset_) {
        failed_ = true;
        return std::nullopt;
    }
    std::string value(*length, '\0');
    take(value.data(), value.size());
    return value;
}

}  // namespace platform
