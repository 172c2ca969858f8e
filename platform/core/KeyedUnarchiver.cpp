/*
 * Turns the bytes of a keyed archive back into values. KeyedUnarchiver bounds the input, parses it
 * with libplist and hands the tree to a fresh ArchiveReader, which copies out the object list's
 * node pointers and follows references from the root by index. Reading recurses: a reference leads
 * to a scalar or to a compound, whose class name picks the reader for its parts, and one bad part
 * fails the whole read. Archivable objects are filled from a KeyedDecoder over their already
 * decoded fields. All objects of a read draw on one copy budget and one pixel budget.
 */
#include "platform/core/KeyedUnarchiver.h"

#include "platform/core/ArchiveFormat.h"
#include "platform/core/BinaryPlistCheck.h"
#include "platform/core/Files.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <vector>

namespace platform {

namespace format = archive_format;

namespace {

// A keyed archive's property list is only a few levels deep: the top dictionary, the object list,
// an object, its item list, a reference.
constexpr int kMaxPlistDepth = 16;

// Texts and data may be referenced more than once, and each reference becomes a copy; the copies
// may add up to this much beyond a generous multiple of the archive's own size.
constexpr std::uint64_t kCopyAllowance = std::uint64_t{64} << 20;
// An archive of 1 MiB may thus copy out 64 MiB + 64 × 1 MiB = 128 MiB.
constexpr std::uint64_t kCopiesPerArchiveByte = 64;

// The pixels that all pictures of one read may decode to together, since a few kilobytes of PNG can
// claim a huge bitmap and be referred to by many pictures: an allowance for small files, then in
// proportion to the archive's size (a picture we encode takes at least a byte per 258 pixels), and
// never more than a gigabyte of bitmaps. A diagram list of 30 diagrams with a 1500 x 1000 source and
// preview picture each needs 90 M.
constexpr std::uint64_t kPixelAllowance = std::uint64_t{16} << 20;
// A file of 10,000 bytes gets 16,777,216 + 10,240,000 = 27,017,216 pixels.
constexpr std::uint64_t kPixelsPerArchiveByte = 1024;
// Reached once the file holds 240 KiB, since 16 Mi + 1024 × 240 Ki = 256 Mi; larger files get no
// more.
constexpr std::uint64_t kMaxPixelsPerArchive = std::uint64_t{256} << 20;

// Freeing the top node frees the whole tree, so every other plist_t here is borrowed and must not
// be freed.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// libplist allocates iterators and the keys it hands out with malloc and leaves them to the
// caller, hence free and not delete.
struct IteratorFree {
    void operator()(void* iterator) const { std::free(iterator); }
};

// Accepts a null node, so the result of a failed lookup can be passed straight in.
bool isType(plist_t node, plist_type type) {
    return node && plist_get_node_type(node) == type;
}

// The temporary string supplies the terminating NUL that libplist needs and a string_view may
// lack. The node returned still belongs to the dictionary; it is null when the key is missing.
plist_t fieldOf(plist_t dictionary, std::string_view key) {
    return plist_dict_get_item(dictionary, std::string(key).c_str());
}

// Calls visit(item) for each item of an array, stopping at the first false; false when it stopped.
template <class Visit>
bool forEachItem(plist_t array, Visit visit) {
    plist_array_iter raw = nullptr;
    plist_array_new_iter(array, &raw);
    std::unique_ptr<void, IteratorFree> iterator(raw);
    for (plist_t item = nullptr;;) {
        plist_array_next_item(array, iterator.get(), &item);
        // libplist marks the end by a null item, so an empty array ends here at once and counts as
        // complete.
        if (!item) return true;
        if (!visit(item)) return false;
    }
}

// Calls visit(key, value) for each entry of a dictionary, stopping at the first false.
template <class Visit>
bool forEachEntry(plist_t dictionary, Visit visit) {
    plist_dict_iter raw = nullptr;
    plist_dict_new_iter(dictionary, &raw);
    std::unique_ptr<void, IteratorFree> iterator(raw);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator.get(), &key, &value);
        // Owns the key for this round only, on every way out. A visitor that keeps the key must
        // copy it, as objectOf does when it builds its field list.
        const std::unique_ptr<char, IteratorFree> ownedKey(key);
        if (!value) return true;
        if (!key || !visit(std::string_view(key), value)) return false;
    }
}

// The view points into the node's own storage, so it holds only as long as the parsed tree.
std::optional<std::string_view> textOf(plist_t node) {
    if (!isType(node, PLIST_STRING)) return std::nullopt;
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text) return std::nullopt;
    return std::string_view(text, length);
}

std::optional<std::uint64_t> uidOf(plist_t node) {
    if (!isType(node, PLIST_UID)) return std::nullopt;
    std::uint64_t uid = 0;
    plist_get_uid_val(node, &uid);
    return uid;
}

}  // namespace

// Rebuilds values from an archive's object list. Each list, dictionary and object is read once by
// UID, so shared parts stay shared; meeting one again while it is being read means a cycle.
class ArchiveReader {
public:
    ArchiveReader(std::uint64_t copyBudget, std::uint64_t pixelBudget)
        : copyBudget_(copyBudget), pixelBudget_(pixelBudget) {}

    std::optional<ArchiveValue> readRoot(plist_t top);

private:
    // Moves from Unread to Reading to Read. A failed entry stays at Reading, which does no harm
    // because its failure ends the whole read.
    enum class State : std::uint8_t { Unread, Reading, Read };
    using Result = std::optional<ArchiveValue>;

    Result valueOf(plist_t node, int depth);
    Result objectAt(std::uint64_t uid, int depth);
    Result scalarOf(plist_t node);
    Result compoundOf(plist_t fields, int depth);
    const std::string* classNameAt(plist_t classReference);  // null when there is none
    std::optional<ArchiveList> itemsOf(plist_t array, int depth);
    Result listOf(plist_t fields, int depth);
    Result dictionaryOf(plist_t fields, int depth);
    Result dateOf(plist_t fields, int depth);
    Result imageOf(plist_t fields, int depth);
    Result objectOf(const std::string& className, plist_t fields, int depth);
    bool spend(std::uint64_t bytes);

    // Indexed by UID, as are states_ and read_. The nodes are borrowed from the tree, which must
    // outlive the reader.
    std::vector<plist_t> objects_;
    std::vector<State> states_;
    // Filled for compounds only; scalars are decoded anew at each reference.
    std::vector<ArchiveValue> read_;
    // References to a map's elements survive rehashing, so a class name handed to objectOf stays
    // valid while nested objects add more names.
    std::unordered_map<std::uint64_t, std::string> classNames_;
    std::uint64_t copyBudget_;
    std::uint64_t pixelBudget_;
};

// Meant to be called once per reader, since objects_ is appended to and never cleared.
std::optional<ArchiveValue> ArchiveReader::readRoot(plist_t top) {
    if (!isType(top, PLIST_DICT)) return std::nullopt;
    const auto archiver = textOf(fieldOf(top, format::kArchiverKey));
    const plist_t objects = fieldOf(top, format::kObjectsKey);
    const plist_t topObjects = fieldOf(top, format::kTopKey);
    // A missing or non-text archiver entry is an empty optional, which compares unequal to the
    // name and is refused too.
    if (archiver != format::kArchiverName || !isType(objects, PLIST_ARRAY) ||
        !isType(topObjects, PLIST_DICT)) {
        return std::nullopt;
    }
    const auto rootUid = uidOf(fieldOf(topObjects, format::kRootKey));
    // UID 0 stands for null, so a root of 0 means that the archive holds no root object.
    if (!rootUid || *rootUid == 0) return std::nullopt;
    objects_.reserve(plist_array_get_size(objects));
    forEachItem(objects, [&](plist_t item) {
        objects_.push_back(item);
        return true;
    });
    // The tables get their full size before any reading starts, so an index checked against
    // objects_ also fits the other two.
    states_.assign(objects_.size(), State::Unread);
    read_.resize(objects_.size());
    return objectAt(*rootUid, 0);
}

// A field or item: a reference into the object list, or a plain value written in place, as the
// phone's archiver writes numbers and flags.
std::optional<ArchiveValue> ArchiveReader::valueOf(plist_t node, int depth) {
    // Containers are accepted only through a reference: an array or dictionary written in place
    // goes to scalarOf and fails there.
    if (const auto uid = uidOf(node)) return objectAt(*uid, depth);
    return scalarOf(node);
}

std::optional<ArchiveValue> ArchiveReader::objectAt(std::uint64_t uid, int depth) {
    // Null is answered before the table is consulted, so whatever sits in slot 0 is never read as
    // a value.
    if (uid == 0) return ArchiveValue();
    if (uid >= objects_.size()) return std::nullopt;
    const plist_t node = objects_[uid];
    // Scalars cannot form cycles and skip the state tracking, but each reference to a text or data
    // pays for its copy again.
    if (!isType(node, PLIST_DICT)) return scalarOf(node);
    if (states_[uid] == State::Read) {
        // Lists, dictionaries and objects are shared when met again, but an image is a value: each
        // further reference copies its PNG bytes.
        const auto* image = read_[uid].asImage();
        if (image && !spend(image->pngData.size())) return std::nullopt;
        return read_[uid];
    }
    // A list at UID 5 with an item that refers to UID 5 arrives here while still Reading. The root
    // enters at depth 0 and each compound adds one, so recursion stops at kMaxArchiveNesting
    // levels.
    if (states_[uid] == State::Reading || depth >= kMaxArchiveNesting) return std::nullopt;
    // Must be set before the parts are read, or a cycle would go unnoticed until the depth limit.
    states_[uid] = State::Reading;
    auto value = compoundOf(node, depth + 1);
    if (!value) return std::nullopt;
    states_[uid] = State::Read;
    read_[uid] = *value;
    return value;
}

std::optional<ArchiveValue> ArchiveReader::scalarOf(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t flag = 0;
            plist_get_bool_val(node, &flag);
            return ArchiveValue(flag != 0);
        }
        case PLIST_UINT: {
            std::uint64_t number = 0;
            plist_get_uint_val(node, &number);
            // Numbers of 2^63 and above wrap to negative ones: 0xFFFFFFFFFFFFFFFF becomes -1.
            return ArchiveValue(std::int64_t(number));
        }
        case PLIST_REAL: {
            double number = 0;
            plist_get_real_val(node, &number);
            return ArchiveValue(number);
        }
        case PLIST_STRING: {
            const auto text = textOf(node);
            // The budget is charged last, so only a text that is really copied uses it up.
            if (!text || !format::isArchivableText(*text) || !spend(text->size())) return std::nullopt;
            return ArchiveValue(std::string(*text));
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const auto* data = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
            // Charged before the copy is allocated, so an oversized total fails without claiming
            // the memory.
            if (!spend(length)) return std::nullopt;
            return ArchiveValue(data ? Bytes(data, data + length) : Bytes());
        }
        // Also refuses a UID found in the object list itself: a reference never leads on to
        // another reference.
        default:
            return std::nullopt;
    }
}

std::optional<ArchiveValue> ArchiveReader::compoundOf(plist_t fields, int depth) {
    const auto className = classNameAt(fieldOf(fields, format::kClassKey));
    if (!className) return std::nullopt;
    // Built-in names are matched first, so Archivable::makeEmpty is never asked for one of them.
    const auto builtin = std::ranges::find(format::kBuiltinClasses, *className, &format::BuiltinClass::name);
    if (builtin == std::end(format::kBuiltinClasses)) return objectOf(*className, fields, depth);
    switch (builtin->kind) {
        case ArchiveValue::Kind::List:
            return listOf(fields, depth);
        case ArchiveValue::Kind::Dictionary:
            return dictionaryOf(fields, depth);
        case ArchiveValue::Kind::Date:
            return dateOf(fields, depth);
        case ArchiveValue::Kind::Image:
            return imageOf(fields, depth);
        default:
            return std::nullopt;
    }
}

// Class descriptions are shared by every object of the class, so each is read once.
const std::string* ArchiveReader::classNameAt(plist_t classReference) {
    const auto uid = uidOf(classReference);
    if (!uid || *uid >= objects_.size()) return nullptr;
    if (const auto known = classNames_.find(*uid); known != classNames_.end()) return &known->second;
    const plist_t description = objects_[*uid];
    const auto name =
        isType(description, PLIST_DICT) ? textOf(fieldOf(description, format::kClassNameKey)) : std::nullopt;
    if (!name) return nullptr;
    // The name is copied out of the node, and the pointer leads to the map's own string.
    return &classNames_.emplace(*uid, std::string(*name)).first->second;
}

std::optional<ArchiveList> ArchiveReader::itemsOf(plist_t array, int depth) {
    if (!isType(array, PLIST_ARRAY)) return std::nullopt;
    ArchiveList items;
    items.reserve(plist_array_get_size(array));
    const bool complete = forEachItem(array, [&](plist_t item) {
        auto value = valueOf(item, depth);
        if (value) items.push_back(std::move(*value));
        // Stops at the first unreadable item, so a list comes back whole or not at all. A null
        // item is a value and keeps its place.
        return value.has_value();
    });
    if (!complete) return std::nullopt;
    return items;
}

std::optional<ArchiveValue> ArchiveReader::listOf(plist_t fields, int depth) {
    auto items = itemsOf(fieldOf(fields, format::kItemsKey), depth);
    if (!items) return std::nullopt;
    return ArchiveValue::list(std::move(*items));
}

std::optional<ArchiveValue> ArchiveReader::dictionaryOf(plist_t fields, int depth) {
    auto keys = itemsOf(fieldOf(fields, format::kKeysKey), depth);
    auto values = itemsOf(fieldOf(fields, format::kItemsKey), depth);
    // Keys and values are parallel arrays, paired by position, so differing lengths leave no valid
    // pairing.
    if (!keys || !values || keys->size() != values->size()) return std::nullopt;
    ArchiveDictionary entries;
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto* key = (*keys)[i].asText();
        if (!key) return std::nullopt;
        // A repeated key keeps its last value, the same rule KeyedDecoder::find follows for
        // fields.
        entries.insert_or_assign(*key, std::move((*values)[i]));
    }
    return ArchiveValue::dictionary(std::move(entries));
}

std::optional<ArchiveValue> ArchiveReader::dateOf(plist_t fields, int depth) {
    const auto time = valueOf(fieldOf(fields, format::kTimeKey), depth);
    if (!time) return std::nullopt;
    // Accepts a time stored as an integer as well as a real. A stored 0 becomes
    // kSecondsFrom1970To2001, as the archive counts from 2001 and Date from 1970.
    const auto seconds =
        time->asInteger() ? std::optional<double>(double(*time->asInteger())) : time->asDouble();
    if (!seconds) return std::nullopt;
    return ArchiveValue(Date{*seconds + format::kSecondsFrom1970To2001});
}

// The picture stays encoded here, so it costs copy budget but no pixels.
std::optional<ArchiveValue> ArchiveReader::imageOf(plist_t fields, int depth) {
    auto png = valueOf(fieldOf(fields, format::kPngKey), depth);
    if (!png || !png->asData()) return std::nullopt;
    return ArchiveValue(ArchivedImage{*png->asData()});
}

std::optional<ArchiveValue> ArchiveReader::objectOf(const std::string& className, plist_t fields, int depth) {
    // Asked before any field is read, so an unknown class name ends the read without decoding its
    // contents.
    auto object = Archivable::makeEmpty(className);
    if (!object) return std::nullopt;
    ArchiveFields values;
    values.reserve(plist_dict_get_size(fields));
    const bool complete = forEachEntry(fields, [&](std::string_view key, plist_t node) {
        // This entry refers to the class description, not to a field; reading it as a value would
        // treat the description as an object of its own.
        if (key == format::kClassKey) return true;
        if (!format::isArchivableText(key)) return false;
        auto value = valueOf(node, depth);
        if (value) values.emplace_back(key, std::move(*value));
        return value.has_value();
    });
    if (!complete) return std::nullopt;
    // Nested objects are complete by now, as their fields were read first. The decoder refers to
    // the local field list, so the object must copy what it keeps and not hold on to the decoder.
    // Passing pixelBudget_ by reference lets pixels taken by one object reduce what the next may
    // use.
    object->initWithCoder(KeyedDecoder(values, pixelBudget_));
    return ArchiveValue(std::move(object));
}

bool ArchiveReader::spend(std::uint64_t bytes) {
    // Comparing before subtracting keeps the unsigned budget from wrapping round. A request equal
    // to what is left still passes.
    if (bytes > copyBudget_) return false;
    copyBudget_ -= bytes;
    return true;
}

// Searches from the back so that the last of several equal keys wins. The pointer leads into the
// field list and lasts only as long as that does.
const ArchiveValue* KeyedDecoder::find(std::string_view key) const {
    const auto found =
        std::find_if(fields_.rbegin(), fields_.rend(), [&](const auto& field) { return field.first == key; });
    return found == fields_.rend() ? nullptr : &found->second;
}

bool KeyedDecoder::contains(std::string_view key) const {
    return find(key) != nullptr;
}

// Tells a missing key, which gives nothing, from a key stored with a null value, which gives that
// null value.
std::optional<ArchiveValue> KeyedDecoder::decode(std::string_view key) const {
    const auto* value = find(key);
    if (!value) return std::nullopt;
    return *value;
}

std::optional<std::string> KeyedDecoder::decodeString(std::string_view key) const {
    const auto* value = find(key);
    const auto* text = value ? value->asText() : nullptr;
    if (!text) return std::nullopt;
    return *text;
}

std::int32_t KeyedDecoder::decodeInt32(std::string_view key) const {
    // Read at full width first, so 2147483648 is seen as too large and gives 0 instead of wrapping
    // to a negative number.
    const auto number = decodeInt64(key);
    const bool fits = number >= std::numeric_limits<std::int32_t>::min() &&
                      number <= std::numeric_limits<std::int32_t>::max();
    return fits ? std::int32_t(number) : 0;
}

std::int64_t KeyedDecoder::decodeInt64(std::string_view key) const {
    const auto* value = find(key);
    return value ? value->asInteger().value_or(0) : 0;
}

bool KeyedDecoder::decodeBool(std::string_view key) const {
    const auto* value = find(key);
    return value ? value->asBool().value_or(false) : false;
}

double KeyedDecoder::decodeDouble(std::string_view key) const {
    const auto* value = find(key);
    return value ? value->asDouble().value_or(0.0) : 0.0;
}

std::optional<ArchiveValue> KeyedUnarchiver::unarchive(std::span<const std::uint8_t> bytes) {
    // plist_from_bin takes a 32-bit length, so this keeps the cast below exact; it also keeps the
    // budget sums far from overflowing.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    const std::uint64_t copyBudget = kCopyAllowance + kCopiesPerArchiveByte * bytes.size();
    // Has to come before plist_from_bin, so that libplist builds a tree only from bytes that
    // passed the bounds.
    if (!isBoundedBinaryPlist(bytes, kMaxPlistDepth, copyBudget)) return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), std::uint32_t(bytes.size()), &parsed);
    // Takes ownership at once, so each return below frees the tree. A failed parse shows as a null
    // pointer, which is why the call's own result is not looked at.
    const PlistPtr top(parsed);
    if (!top) return std::nullopt;
    const std::uint64_t pixelBudget =
        std::min(kMaxPixelsPerArchive, kPixelAllowance + kPixelsPerArchiveByte * bytes.size());
    // The values returned hold copies of texts, data and names, so they outlive both the reader
    // and the tree.
    return ArchiveReader(copyBudget, pixelBudget).readRoot(top.get());
}

std::optional<ArchiveValue> KeyedUnarchiver::unarchiveFile(const std::filesystem::path& path,
                                                           std::size_t maxLength) {
    const auto bytes = readFileOfAtMost(path, maxLength);
    if (!bytes) return std::nullopt;
    return unarchive(*bytes);
}

}  // namespace platform
