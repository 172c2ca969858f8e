#pragma once
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/ui/draw/Image.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Archiving helpers shared by the record classes, so that writing and reading a record name each key
// once and cannot drift apart.

// A text field of a record and the archive key it is kept under.
template <class Record>
struct ArchivedText {
    std::string_view key;
    std::optional<std::string> Record::*field;
};

// Writes the texts in table order; an absent text leaves its key out.
template <class Record>
void encodeTexts(platform::KeyedEncoder& coder, const Record& record,
                 std::span<const ArchivedText<std::type_identity_t<Record>>> table) {
    for (const auto& [key, field] : table) coder.encodeString(key, record.*field);
}

// A key the archive lacks (or holds something other than text under) leaves the field absent.
template <class Record>
void decodeTexts(const platform::KeyedDecoder& coder, Record& record,
                 std::span<const ArchivedText<std::type_identity_t<Record>>> table) {
    for (const auto& [key, field] : table) record.*field = coder.decodeString(key);
}

// Pictures travel as PNG; a null picture leaves its key out.
void encodeImage(platform::KeyedEncoder& coder, std::string_view key,
                 const std::shared_ptr<platform::Image>& image);
// Null when the key is missing, holds no readable picture, or holds one of more pixels than the read
// has left (KeyedDecoder::pixelsLeft).
std::shared_ptr<platform::Image> decodeImage(const platform::KeyedDecoder& coder, std::string_view key);

// A list of records travels as a list of objects; a null list leaves its key out.
template <class Record>
void encodeRecordList(platform::KeyedEncoder& coder, std::string_view key,
                      const std::shared_ptr<std::vector<std::shared_ptr<Record>>>& records) {
    if (!records) return;
    platform::ArchiveList items;
    items.reserve(records->size());
    for (const auto& record : *records) items.emplace_back(record);
    coder.encode(key, platform::ArchiveValue::list(std::move(items)));
}

// A new list of the records under the key, skipping elements of another kind (a damaged or foreign
// file must not put strangers into a typed list); null when the key holds no list.
template <class Record>
std::shared_ptr<std::vector<std::shared_ptr<Record>>> decodeRecordList(const platform::KeyedDecoder& coder,
                                                                       std::string_view key) {
    const auto value = coder.decode(key);
    const auto items = value ? value->asList() : nullptr;
    if (!items) return nullptr;
    auto records = std::make_shared<std::vector<std::shared_ptr<Record>>>();
    for (const auto& item : *items) {
        if (auto record = item.template asObject<Record>()) records->push_back(std::move(record));
    }
    return records;
}
