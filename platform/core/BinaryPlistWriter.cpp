/*
 * Encodes each scalar into one byte buffer as it is added and keeps each container as a run of
 * references, then lays out magic, objects in the order added, offset table and trailer in finish.
 * A Ref is the object's index in objects_, and so also its row in the offset table. An add notes
 * where its buffer ends, appends, and passes that start to pushScalar or pushContainer, which
 * closes the range at the buffer's new end; nothing else may be appended to that buffer in
 * between.
 */
#include "platform/core/BinaryPlistWriter.h"

#include "platform/core/BinaryPlistFormat.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <bit>

namespace platform {

using namespace binary_plist;

namespace {

// The shift counts down from the top byte: 0x1234 at width 2 pushes 0x12, then 0x34. Bits above
// the width are dropped, so the caller must choose one that holds the value.
void appendBigEndian(Bytes& out, std::uint64_t value, size_t width) {
    for (size_t shift = 8 * width; shift > 0; shift -= 8) out.push_back(std::uint8_t(value >> (shift - 8)));
}

// The fewest of 1, 2, 4 or 8 bytes that hold the value.
size_t widthOf(std::uint64_t value) {
    if (value <= 0xFF) return 1;
    if (value <= 0xFFFF) return 2;
    return value <= 0xFFFFFFFF ? 4 : 8;
}

// Integers of 1, 2 and 4 bytes are unsigned and of 8 bytes signed, so negative numbers take 8.
void appendInteger(Bytes& out, std::uint64_t value, size_t width) {
    // The low nibble is the size as a power of two: width 4 gives 2, so the marker is 0x12. This
    // needs a width that is a power of two, as those from widthOf are.
    out.push_back(std::uint8_t(kInteger << 4 | std::countr_zero(width)));
    appendBigEndian(out, value, width);
}

void appendHeader(Bytes& out, std::uint8_t type, std::uint64_t count) {
    // Fifteen itself can't go in the nibble, as it marks a count that follows: 14 ASCII bytes
    // start with 0x5E, but 15 start with 0x5F 0x10 0x0F.
    if (count < kCountFollows) {
        out.push_back(std::uint8_t(type << 4 | count));
        return;
    }
    out.push_back(std::uint8_t(type << 4 | kCountFollows));
    appendInteger(out, count, widthOf(count));
}

// Must agree with appendHeader to the byte, as finish computes the offsets from it before writing
// anything. The 2 is the object's marker plus the integer's own marker, so a count of 15 takes 3
// bytes.
size_t headerSize(std::uint64_t count) {
    return count < kCountFollows ? 1 : 2 + widthOf(count);
}

bool isAscii(std::string_view text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::uint8_t(c) < 0x80; });
}

}  // namespace

BinaryPlistWriter::Ref BinaryPlistWriter::addText(std::string_view utf8) {
    const size_t begin = scalarBytes_.size();
    if (isAscii(utf8)) {
        appendHeader(scalarBytes_, kAscii, utf8.size());
        scalarBytes_.insert(scalarBytes_.end(), utf8.begin(), utf8.end());
    } else {
        const auto units = toUtf16(utf8);
        // The count is in UTF-16 units, not UTF-8 bytes: "é" is two bytes in the input but counts
        // as one here, and a surrogate pair counts as two.
        appendHeader(scalarBytes_, kUtf16, units.size());
        for (const char16_t unit : units) appendBigEndian(scalarBytes_, unit, 2);
    }
    return pushScalar(begin);
}

BinaryPlistWriter::Ref BinaryPlistWriter::addKey(std::string_view utf8) {
    // The transparent hash looks up the view without building a std::string. Only keys added here
    // are found; an equal text from addText remains an object of its own.
    if (const auto found = keys_.find(utf8); found != keys_.end()) return found->second;
    const Ref ref = addText(utf8);
    keys_.emplace(utf8, ref);
    return ref;
}

BinaryPlistWriter::Ref BinaryPlistWriter::addInteger(std::int64_t number) {
    const size_t begin = scalarBytes_.size();
    // A negative number cast to unsigned keeps its two's complement bits, so -1 is written as
    // eight 0xFF bytes, while 200 takes one byte.
    appendInteger(scalarBytes_, std::uint64_t(number), number < 0 ? 8 : widthOf(std::uint64_t(number)));
    return pushScalar(begin);
}

BinaryPlistWriter::Ref BinaryPlistWriter::addReal(double number) {
    const size_t begin = scalarBytes_.size();
    // The 3 is the power of two for eight bytes, giving marker 0x23.
    scalarBytes_.push_back(std::uint8_t(kReal << 4 | 3));
    appendBigEndian(scalarBytes_, std::bit_cast<std::uint64_t>(number), 8);
    return pushScalar(begin);
}

BinaryPlistWriter::Ref BinaryPlistWriter::addBool(bool flag) {
    const size_t begin = scalarBytes_.size();
    scalarBytes_.push_back(flag ? 0x09 : 0x08);
    return pushScalar(begin);
}

BinaryPlistWriter::Ref BinaryPlistWriter::addData(std::span<const std::uint8_t> data) {
    const size_t begin = scalarBytes_.size();
    appendHeader(scalarBytes_, kData, data.size());
    scalarBytes_.insert(scalarBytes_.end(), data.begin(), data.end());
    return pushScalar(begin);
}

BinaryPlistWriter::Ref BinaryPlistWriter::addSharedData(SharedBytes data) {
    const size_t begin = scalarBytes_.size();
    appendHeader(scalarBytes_, kData, data.size());
    // The object is pushed before its tail is attached, so that objects_.back() below is this one.
    // Its range in scalarBytes_ covers the header alone.
    const Ref ref = pushScalar(begin);
    sharedData_.push_back(std::move(data));
    objects_.back().sharedTail = &sharedData_.back().bytes();
    return ref;
}

BinaryPlistWriter::Ref BinaryPlistWriter::addUid(std::uint64_t uid) {
    if (const auto found = uids_.find(uid); found != uids_.end()) return found->second;
    const size_t begin = scalarBytes_.size();
    const size_t width = widthOf(uid);
    // Unlike an integer's, a UID's low nibble is its byte count less one: width 4 gives 0x83.
    scalarBytes_.push_back(std::uint8_t(kUid << 4 | (width - 1)));
    appendBigEndian(scalarBytes_, uid, width);
    const Ref ref = pushScalar(begin);
    uids_.emplace(uid, ref);
    return ref;
}

BinaryPlistWriter::Ref BinaryPlistWriter::addArray(std::span<const Ref> items) {
    const size_t begin = containerRefs_.size();
    containerRefs_.insert(containerRefs_.end(), items.begin(), items.end());
    return pushContainer(kArray, begin);
}

// A dictionary lists all its keys, then all its values.
BinaryPlistWriter::Ref BinaryPlistWriter::addDictionary(std::span<const std::pair<Ref, Ref>> entries) {
    const size_t begin = containerRefs_.size();
    for (const auto& entry : entries) containerRefs_.push_back(entry.first);
    for (const auto& entry : entries) containerRefs_.push_back(entry.second);
    return pushContainer(kDictionary, begin);
}

// Containers are encoded here, once the number of objects fixes the width of a reference; the
// size of everything is known first, so the bytes are written into one buffer of the final size.
Bytes BinaryPlistWriter::finish(Ref top) const {
    // Taken from the number of objects, one more than the highest reference, so 256 objects
    // already use two-byte references.
    const size_t refWidth = widthOf(objects_.size());
    std::vector<std::uint64_t> offsets;
    offsets.reserve(objects_.size());
    std::uint64_t tableOffset = kMagic.size();
    // This pass must add up exactly the sizes that the writing loop below produces, in the same
    // order, or the offsets would point into the wrong objects.
    for (const auto& object : objects_) {
        offsets.push_back(tableOffset);
        tableOffset += object.isContainer
                           ? headerSize(countOf(object)) + (object.end - object.begin) * refWidth
                           : scalarSize(object);
    }
    // The table starts after every object, so a width that holds its position holds each object's
    // offset too.
    const size_t offsetWidth = widthOf(tableOffset);

    Bytes out(kMagic.begin(), kMagic.end());
    out.reserve(tableOffset + offsets.size() * offsetWidth + kTrailerSize);
    for (const auto& object : objects_) {
        if (!object.isContainer) {
            out.insert(out.end(), scalarBytes_.begin() + object.begin, scalarBytes_.begin() + object.end);
            if (object.sharedTail)
                out.insert(out.end(), object.sharedTail->begin(), object.sharedTail->end());
            continue;
        }
        appendHeader(out, object.type, countOf(object));
        for (size_t i = object.begin; i < object.end; ++i) appendBigEndian(out, containerRefs_[i], refWidth);
    }
    for (const auto offset : offsets) appendBigEndian(out, offset, offsetWidth);
    out.insert(out.end(), 6, 0);
    out.push_back(std::uint8_t(offsetWidth));
    out.push_back(std::uint8_t(refWidth));
    appendBigEndian(out, objects_.size(), 8);
    // Written as given, so it must be a Ref this writer returned.
    appendBigEndian(out, top, 8);
    appendBigEndian(out, tableOffset, 8);
    return out;
}

// A dictionary's count is its number of entries, half its references.
std::uint64_t BinaryPlistWriter::countOf(const Object& container) {
    const size_t references = container.end - container.begin;
    return container.type == kDictionary ? references / 2 : references;
}

size_t BinaryPlistWriter::scalarSize(const Object& scalar) {
    return scalar.end - scalar.begin + (scalar.sharedTail ? scalar.sharedTail->size() : 0);
}

// The type stays 0 because a scalar's marker is already in its bytes; finish reads the type of
// containers only.
BinaryPlistWriter::Ref BinaryPlistWriter::pushScalar(size_t begin) {
    objects_.push_back({false, 0, begin, scalarBytes_.size()});
    return Ref(objects_.size() - 1);
}

BinaryPlistWriter::Ref BinaryPlistWriter::pushContainer(std::uint8_t type, size_t begin) {
    objects_.push_back({true, type, begin, containerRefs_.size()});
    return Ref(objects_.size() - 1);
}

}  // namespace platform
