#include "platform/core/KeyedArchiver.h"

#include "platform/core/ArchiveFormat.h"
#include "platform/core/BinaryPlistWriter.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace format = archive_format;

namespace {

using Ref = BinaryPlistWriter::Ref;
using Fields = std::vector<std::pair<Ref, Ref>>;

// Marks a slot of the object list whose object is still being written.
constexpr Ref kPending = ~Ref{0};

// Only called for the kinds the table covers: lists, dictionaries, dates and images.
const format::BuiltinClass& builtinClassOf(ArchiveValue::Kind kind) {
    return *std::ranges::find(format::kBuiltinClasses, kind, &format::BuiltinClass::kind);
}

}  // namespace

// Collects the archive's object list in order, each list, dictionary and object once; the index
// of an object in the list is its UID.
class ArchiveWriter {
public:
    std::optional<Bytes> archive(const ArchiveValue& root);

    // The UID of the value, appending it to the object list first.
    std::uint64_t add(const ArchiveValue& value);
    std::uint64_t addText(std::string_view text);
    void setField(Fields& fields, std::string_view key, std::uint64_t uid);

private:
    std::uint64_t append(Ref object);
    template <class Fill>
    std::uint64_t addCompound(std::shared_ptr<const void> identity, std::string_view className,
                              std::string_view superclass, Fill fill);
    std::uint64_t addList(const std::shared_ptr<ArchiveList>& list);
    std::uint64_t addDictionary(const std::shared_ptr<ArchiveDictionary>& dictionary);
    std::uint64_t addObject(const std::shared_ptr<Archivable>& object);
    std::uint64_t addDate(Date date);
    std::uint64_t addImage(const ArchivedImage& image);
    std::uint64_t classUid(std::string_view className, std::string_view superclass);
    Ref uidArray(const std::vector<std::uint64_t>& uids);
    // Keys and class names recur in every object; the property list stores each once.
    Ref sharedText(std::string_view text) { return plist_.addKey(text); }

    BinaryPlistWriter plist_;
    std::vector<Ref> objects_;
    // Lists, dictionaries and objects already appended, kept alive so no later value can take
    // their address while the archive is being written.
    std::unordered_map<const void*, std::uint64_t> uidsOfShared_;
    std::vector<std::shared_ptr<const void>> retained_;
    std::unordered_map<std::string_view, std::uint64_t> classUids_;
    int depth_ = 0;
    bool failed_ = false;
};

std::optional<Bytes> ArchiveWriter::archive(const ArchiveValue& root) {
    append(plist_.addText(format::kNullObject));
    const auto rootUid = add(root);
    if (failed_) return std::nullopt;
    const Fields rootEntry{{sharedText(format::kRootKey), plist_.addUid(rootUid)}};
    const Fields top{
        {sharedText(format::kArchiverKey), plist_.addText(format::kArchiverName)},
        {sharedText(format::kVersionKey), plist_.addInteger(format::kVersion)},
        {sharedText(format::kTopKey), plist_.addDictionary(rootEntry)},
        {sharedText(format::kObjectsKey), plist_.addArray(objects_)},
    };
    return plist_.finish(plist_.addDictionary(top));
}

std::uint64_t ArchiveWriter::add(const ArchiveValue& value) {
    using Kind = ArchiveValue::Kind;
    if (failed_) return 0;
    switch (value.kind()) {
        case Kind::Null:
            return 0;
        case Kind::Bool:
            return append(plist_.addBool(*value.asBool()));
        case Kind::Integer:
            return append(plist_.addInteger(*value.asInteger()));
        case Kind::Double:
            return append(plist_.addReal(*value.asDouble()));
        case Kind::Text:
            return addText(*value.asText());
        case Kind::Data:
            return append(plist_.addData(*value.asData()));
        case Kind::Date:
            return addDate(*value.asDate());
        case Kind::Image:
            return addImage(*value.asImage());
        case Kind::List:
            return addList(value.asList());
        case Kind::Dictionary:
            return addDictionary(value.asDictionary());
        case Kind::Object:
            return addObject(value.asObject());
    }
    return 0;
}

std::uint64_t ArchiveWriter::addText(std::string_view text) {
    if (!format::isArchivableText(text)) failed_ = true;
    return failed_ ? 0 : append(plist_.addText(text));
}

// Field keys come from the archivable classes; like texts, they must be storable as they are.
void ArchiveWriter::setField(Fields& fields, std::string_view name, std::uint64_t uid) {
    if (!format::isArchivableText(name)) failed_ = true;
    if (!failed_) fields.emplace_back(sharedText(name), plist_.addUid(uid));
}

std::uint64_t ArchiveWriter::append(Ref object) {
    objects_.push_back(object);
    return objects_.size() - 1;
}

// Appends a dictionary of the given class with the fields `fill` adds. Its slot is taken first,
// so a container comes before its parts; meeting a container again while its slot is still
// pending means it contains itself, which cannot be archived.
template <class Fill>
std::uint64_t ArchiveWriter::addCompound(std::shared_ptr<const void> identity, std::string_view className,
                                         std::string_view superclass, Fill fill) {
    if (identity) {
        const auto [found, isNew] = uidsOfShared_.try_emplace(identity.get(), objects_.size());
        if (!isNew) {
            if (objects_[found->second] == kPending) failed_ = true;
            return found->second;
        }
        retained_.push_back(std::move(identity));
    }
    const auto uid = append(kPending);
    Fields fields;
    fields.emplace_back(sharedText(format::kClassKey), plist_.addUid(classUid(className, superclass)));
    if (++depth_ > kMaxArchiveNesting) failed_ = true;
    if (!failed_) fill(fields);
    --depth_;
    objects_[uid] = plist_.addDictionary(fields);
    return uid;
}

std::uint64_t ArchiveWriter::addList(const std::shared_ptr<ArchiveList>& list) {
    const auto& listClass = builtinClassOf(ArchiveValue::Kind::List);
    return addCompound(list, listClass.name, listClass.superclass, [&](Fields& fields) {
        std::vector<std::uint64_t> items;
        items.reserve(list->size());
        for (const auto& item : *list) items.push_back(add(item));
        fields.emplace_back(sharedText(format::kItemsKey), uidArray(items));
    });
}

std::uint64_t ArchiveWriter::addDictionary(const std::shared_ptr<ArchiveDictionary>& dictionary) {
    const auto& dictionaryClass = builtinClassOf(ArchiveValue::Kind::Dictionary);
    return addCompound(dictionary, dictionaryClass.name, dictionaryClass.superclass, [&](Fields& fields) {
        std::vector<std::uint64_t> keys, values;
        keys.reserve(dictionary->size());
        values.reserve(dictionary->size());
        for (const auto& [name, value] : *dictionary) {
            keys.push_back(addText(name));
            values.push_back(add(value));
        }
        fields.emplace_back(sharedText(format::kKeysKey), uidArray(keys));
        fields.emplace_back(sharedText(format::kItemsKey), uidArray(values));
    });
}

std::uint64_t ArchiveWriter::addObject(const std::shared_ptr<Archivable>& object) {
    return addCompound(object, object->className(), "", [&](Fields& fields) {
        KeyedEncoder coder(*this, fields);
        object->encodeWithCoder(coder);
    });
}

// Dates and images are values rather than shared objects; the phone's archiver stores a date's
// time in place and an image's PNG bytes as an object of their own.
std::uint64_t ArchiveWriter::addDate(Date date) {
    const auto& dateClass = builtinClassOf(ArchiveValue::Kind::Date);
    return addCompound(nullptr, dateClass.name, dateClass.superclass, [&](Fields& fields) {
        const double time = date.secondsSince1970 - format::kSecondsFrom1970To2001;
        fields.emplace_back(sharedText(format::kTimeKey), plist_.addReal(time));
    });
}

std::uint64_t ArchiveWriter::addImage(const ArchivedImage& image) {
    const auto& imageClass = builtinClassOf(ArchiveValue::Kind::Image);
    return addCompound(nullptr, imageClass.name, imageClass.superclass, [&](Fields& fields) {
        setField(fields, format::kPngKey, append(plist_.addSharedData(image.pngData)));
    });
}

// Each class is described once; its objects refer to the description.
std::uint64_t ArchiveWriter::classUid(std::string_view className, std::string_view superclass) {
    if (const auto found = classUids_.find(className); found != classUids_.end()) return found->second;
    std::vector<Ref> classes{sharedText(className)};
    if (!superclass.empty()) classes.push_back(sharedText(superclass));
    classes.push_back(sharedText(format::kBaseClass));
    const Fields description{
        {sharedText(format::kClassNameKey), sharedText(className)},
        {sharedText(format::kClassesKey), plist_.addArray(classes)},
    };
    const auto uid = append(plist_.addDictionary(description));
    classUids_.emplace(className, uid);
    return uid;
}

Ref ArchiveWriter::uidArray(const std::vector<std::uint64_t>& uids) {
    std::vector<Ref> items;
    items.reserve(uids.size());
    for (const auto uid : uids) items.push_back(plist_.addUid(uid));
    return plist_.addArray(items);
}

void KeyedEncoder::encode(std::string_view key, const ArchiveValue& value) {
    writer_.setField(fields_, key, writer_.add(value));
}

void KeyedEncoder::encodeString(std::string_view key, const std::optional<std::string>& text) {
    if (text) writer_.setField(fields_, key, writer_.addText(*text));
}

void KeyedEncoder::encodeInt32(std::string_view key, std::int32_t number) {
    encode(key, ArchiveValue(number));
}
void KeyedEncoder::encodeInt64(std::string_view key, std::int64_t number) {
    encode(key, ArchiveValue(number));
}
void KeyedEncoder::encodeBool(std::string_view key, bool flag) {
    encode(key, ArchiveValue(flag));
}
void KeyedEncoder::encodeDouble(std::string_view key, double number) {
    encode(key, ArchiveValue(number));
}

void KeyedEncoder::encodeObject(std::string_view key, const std::shared_ptr<Archivable>& object) {
    if (object) encode(key, ArchiveValue(object));
}

std::optional<Bytes> KeyedArchiver::archive(const ArchiveValue& root) {
    return ArchiveWriter().archive(root);
}

bool KeyedArchiver::archiveToFile(const std::filesystem::path& path, const ArchiveValue& root,
                                  std::size_t maxLength) {
    const auto bytes = archive(root);
    return bytes && bytes->size() <= maxLength && writeFileAtomically(path, *bytes);
}

}  // namespace platform
