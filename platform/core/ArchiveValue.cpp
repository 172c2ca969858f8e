/*
 * Builds, reads and compares the variant behind an archive value. The typed readers test which
 * alternative is held and never convert, so an Integer 1 gives nothing from asBool or asDouble.
 * Equality recurses through nested lists and dictionaries.
 */
#include "platform/core/ArchiveValue.h"

#include <algorithm>

namespace platform {

namespace {

template <class T, class Variant>
std::optional<T> valueOf(const Variant& value) {
    if (const auto* held = std::get_if<T>(&value)) return *held;
    return std::nullopt;
}

template <class T, class Variant>
std::shared_ptr<T> sharedOf(const Variant& value) {
    if (const auto* held = std::get_if<std::shared_ptr<T>>(&value)) return *held;
    return nullptr;
}

template <class Container>
bool sameItems(const std::shared_ptr<Container>& a, const std::shared_ptr<Container>& b) {
    // Shared containers match without a walk, so a list holding a NaN equals itself but not a
    // separate copy. Two different pointers must both be non-null, as they are dereferenced.
    return a == b || std::ranges::equal(*a, *b);
}

}  // namespace

ArchiveValue::ArchiveValue(std::shared_ptr<ArchiveList> list) {
    // Skipping a null pointer leaves the variant at its first alternative, Kind::Null; storing it
    // would report List while asList returned null.
    if (list) value_ = std::move(list);
}

ArchiveValue::ArchiveValue(std::shared_ptr<ArchiveDictionary> dictionary) {
    if (dictionary) value_ = std::move(dictionary);
}

ArchiveValue ArchiveValue::list(ArchiveList items) {
    return ArchiveValue(std::make_shared<ArchiveList>(std::move(items)));
}

ArchiveValue ArchiveValue::dictionary(ArchiveDictionary entries) {
    return ArchiveValue(std::make_shared<ArchiveDictionary>(std::move(entries)));
}

std::optional<bool> ArchiveValue::asBool() const {
    return valueOf<bool>(value_);
}
std::optional<std::int64_t> ArchiveValue::asInteger() const {
    return valueOf<std::int64_t>(value_);
}
std::optional<double> ArchiveValue::asDouble() const {
    return valueOf<double>(value_);
}
// The pointer leads into this value and is valid only until the value is changed or destroyed.
const std::string* ArchiveValue::asText() const {
    return std::get_if<std::string>(&value_);
}
const Bytes* ArchiveValue::asData() const {
    return std::get_if<Bytes>(&value_);
}
std::optional<Date> ArchiveValue::asDate() const {
    return valueOf<Date>(value_);
}
const ArchivedImage* ArchiveValue::asImage() const {
    return std::get_if<ArchivedImage>(&value_);
}
// The caller gets the same list, not a copy, so edits show in every value sharing it.
std::shared_ptr<ArchiveList> ArchiveValue::asList() const {
    return sharedOf<ArchiveList>(value_);
}
std::shared_ptr<ArchiveDictionary> ArchiveValue::asDictionary() const {
    return sharedOf<ArchiveDictionary>(value_);
}
std::shared_ptr<Archivable> ArchiveValue::asObject() const {
    return sharedOf<Archivable>(value_);
}

bool ArchiveValue::operator==(const ArchiveValue& other) const {
    // After this check the other side holds the same alternative, so both casts below match.
    // Integer 1 and Double 1.0 differ here.
    if (kind() != other.kind()) return false;
    if (auto list = asList()) return sameItems(list, other.asList());
    if (auto dictionary = asDictionary()) return sameItems(dictionary, other.asDictionary());
    return value_ == other.value_;
}

}  // namespace platform
