#pragma once
#include "platform/core/Archivable.h"
#include "platform/core/Bytes.h"
#include "platform/core/Date.h"
#include "platform/core/SharedBytes.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class ArchiveValue;

// An image inside an archive, kept as its PNG bytes; the UI layer turns it into its own images.
// The bytes are shared with the image they came from rather than copied.
struct ArchivedImage {
    SharedBytes pngData;
    bool operator==(const ArchivedImage&) const = default;
};

using ArchiveList = std::vector<ArchiveValue>;
using ArchiveDictionary = std::map<std::string, ArchiveValue, std::less<>>;

// Lists, dictionaries and objects nest at most this deep in an archive; deeper values are refused
// both when written and when read, so hostile files cannot exhaust the stack.
inline constexpr int kMaxArchiveNesting = 64;

// One value of a keyed archive. Lists, dictionaries and objects are held by shared pointer: copies
// of a value share them, as the app shares its loaded lists by reference.
class ArchiveValue {
public:
    enum class Kind { Null, Bool, Integer, Double, Text, Data, Date, List, Dictionary, Image, Object };

    ArchiveValue() = default;  // null
    ArchiveValue(bool b) : value_(b) {}
    ArchiveValue(int n) : value_(std::int64_t{n}) {}
    ArchiveValue(std::int64_t n) : value_(n) {}
    ArchiveValue(double d) : value_(d) {}
    ArchiveValue(const char* text) : value_(std::string(text)) {}
    ArchiveValue(std::string text) : value_(std::move(text)) {}
    ArchiveValue(Bytes data) : value_(std::move(data)) {}
    ArchiveValue(Date date) : value_(date) {}
    ArchiveValue(ArchivedImage image) : value_(std::move(image)) {}
    ArchiveValue(std::shared_ptr<ArchiveList> list);              // null pointer: null value
    ArchiveValue(std::shared_ptr<ArchiveDictionary> dictionary);  // null pointer: null value
    template <std::derived_from<Archivable> T>
    ArchiveValue(std::shared_ptr<T> object);  // null pointer: null value
    // A new shared list or dictionary holding the given items.
    static ArchiveValue list(ArchiveList items = {});
    static ArchiveValue dictionary(ArchiveDictionary entries = {});

    Kind kind() const { return Kind(value_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Typed reads: the value when it is of that kind, otherwise nothing (or a null pointer).
    std::optional<bool> asBool() const;
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asDouble() const;
    const std::string* asText() const;
    const Bytes* asData() const;
    std::optional<Date> asDate() const;
    const ArchivedImage* asImage() const;
    std::shared_ptr<ArchiveList> asList() const;
    std::shared_ptr<ArchiveDictionary> asDictionary() const;
    std::shared_ptr<Archivable> asObject() const;
    template <std::derived_from<Archivable> T>
    std::shared_ptr<T> asObject() const {
        return std::dynamic_pointer_cast<T>(asObject());
    }

    // Same kind and content; lists and dictionaries compare their items, objects their identity.
    bool operator==(const ArchiveValue& other) const;

private:
    // Alternatives in the order of Kind.
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, Date,
                 std::shared_ptr<ArchiveList>, std::shared_ptr<ArchiveDictionary>, ArchivedImage,
                 std::shared_ptr<Archivable>>
        value_;
};

template <std::derived_from<Archivable> T>
ArchiveValue::ArchiveValue(std::shared_ptr<T> object) {
    if (object) value_ = std::shared_ptr<Archivable>(std::move(object));
}

}  // namespace platform
