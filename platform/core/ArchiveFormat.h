#pragma once
#include "platform/core/ArchiveValue.h"
#include "platform/core/Text.h"

#include <string_view>

// The names and numbers of the keyed-archive format shared by the archiver and the unarchiver; the
// layout is the phone's, so its archives and ours read the same.
namespace platform::archive_format {

// Constants here are private to each file (not `inline`): with one shared definition, the
// sanitizer build took a text's start and end from two different copies of its literal.

constexpr std::string_view kArchiverKey = "$archiver";
constexpr std::string_view kArchiverName = "NSKeyedArchiver";
constexpr std::string_view kVersionKey = "$version";
constexpr std::uint64_t kVersion = 100000;
constexpr std::string_view kTopKey = "$top";
constexpr std::string_view kRootKey = "root";
constexpr std::string_view kObjectsKey = "$objects";
constexpr std::string_view kNullObject = "$null";
constexpr std::string_view kClassKey = "$class";
constexpr std::string_view kClassNameKey = "$classname";
constexpr std::string_view kClassesKey = "$classes";
constexpr std::string_view kBaseClass = "NSObject";
constexpr std::string_view kItemsKey = "NS.objects";
constexpr std::string_view kKeysKey = "NS.keys";
constexpr std::string_view kTimeKey = "NS.time";
constexpr std::string_view kPngKey = "PNGRepresentation";

// Texts are stored as property-list strings, which hold UTF-8 without NUL characters. Other texts
// are refused when written, so nothing is silently cut, and when read, so whatever is read can be
// written again.
inline bool isArchivableText(std::string_view text) {
    bool isPlainAscii = true;  // most texts are; they need no further check
    for (const char c : text) {
        if (c == '\0') return false;
        isPlainAscii = isPlainAscii && std::uint8_t(c) < 0x80;
    }
    return isPlainAscii || isValidUtf8(text);
}

// Dates are stored as seconds since 2001-01-01 00:00:00 GMT.
constexpr double kSecondsFrom1970To2001 = 978307200.0;

// The platform classes that hold list, dictionary, date and image values. The archiver writes the
// first entry of a kind; the unarchiver accepts every entry.
struct BuiltinClass {
    ArchiveValue::Kind kind;
    std::string_view name;
    std::string_view superclass;  // empty when the superclass is the base class
};
constexpr BuiltinClass kBuiltinClasses[] = {
    {ArchiveValue::Kind::List, "NSMutableArray", "NSArray"},
    {ArchiveValue::Kind::List, "NSArray", ""},
    {ArchiveValue::Kind::Dictionary, "NSMutableDictionary", "NSDictionary"},
    {ArchiveValue::Kind::Dictionary, "NSDictionary", ""},
    {ArchiveValue::Kind::Date, "NSDate", ""},
    {ArchiveValue::Kind::Image, "UIImage", ""},
};

}  // namespace platform::archive_format
