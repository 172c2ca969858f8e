#pragma once
#include "model/PersisctencesData.h"
#include "platform/core/Archivable.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// Helpers for the record archiving tests: every round trip goes through a real file.
namespace recordtesting {

// Writes exactly the fields it holds under the given class name, the way an older build (or another
// writer) may have left a record file; reading the file back makes the real record class.
class RawRecord : public platform::Archivable {
public:
    RawRecord(std::string name, platform::ArchiveDictionary fields)
        : name_(std::move(name)), fields_(std::move(fields)) {}

    std::string_view className() const override { return name_; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override {
        for (const auto& [key, value] : fields_) coder.encode(key, value);
    }
    void initWithCoder(const platform::KeyedDecoder&) override {}

private:
    std::string name_;
    platform::ArchiveDictionary fields_;
};

// Archives the value into the file and reads the file back.
inline std::optional<platform::ArchiveValue> throughFile(const std::filesystem::path& file,
                                                         const platform::ArchiveValue& root) {
    if (!platform::KeyedArchiver::archiveToFile(file, root, PersisctencesData::kMaxFileLength))
        return std::nullopt;
    return platform::KeyedUnarchiver::unarchiveFile(file, PersisctencesData::kMaxFileLength);
}

template <class Record>
std::shared_ptr<Record> roundTrip(const std::filesystem::path& file, std::shared_ptr<Record> record) {
    const auto value = throughFile(file, platform::ArchiveValue(std::move(record)));
    return value ? value->template asObject<Record>() : nullptr;
}

// The record read from a file that holds exactly these fields under the record's class name.
template <class Record>
std::shared_ptr<Record> readRaw(const std::filesystem::path& file, std::string className,
                                platform::ArchiveDictionary fields) {
    const auto raw = std::make_shared<RawRecord>(std::move(className), std::move(fields));
    const auto value = throughFile(file, platform::ArchiveValue(raw));
    return value ? value->template asObject<Record>() : nullptr;
}

// A text field of a record and its archive key; no key when the field is not archived.
template <class Record>
struct TextKey {
    std::optional<std::string> Record::*field;
    const char* key;
};

// Every text field of the class with its key: a round trip keeps exactly the keyed texts (an empty
// text stays empty), a file with exactly these keys fills exactly the keyed fields, and a file that
// lacks any one key leaves that field absent and still reads the rest.
template <class Record>
void expectTextsArchivedUnderKeys(const std::filesystem::path& file, const std::string& className,
                                  std::span<const TextKey<std::type_identity_t<Record>>> table) {
    SCOPED_TRACE(className);
    const auto valueOf = [](size_t i) { return i == 0 ? std::string() : "值" + std::to_string(i); };

    auto record = std::make_shared<Record>();
    for (size_t i = 0; i < table.size(); ++i) (*record).*table[i].field = valueOf(i);
    const auto back = roundTrip(file, record);
    ASSERT_TRUE(back);
    for (size_t i = 0; i < table.size(); ++i) {
        const auto expected = table[i].key ? std::optional(valueOf(i)) : std::nullopt;
        EXPECT_EQ((*back).*table[i].field, expected) << "field " << i;
    }

    for (size_t left = 0; left <= table.size(); ++left) {  // left == size: no key is left out
        platform::ArchiveDictionary fields;
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].key && i != left) fields.emplace(table[i].key, table[i].key);
        }
        const auto read = readRaw<Record>(file, className, fields);
        ASSERT_TRUE(read) << "without field " << left;
        for (size_t i = 0; i < table.size(); ++i) {
            const bool present = table[i].key && i != left;
            EXPECT_EQ((*read).*table[i].field,
                      present ? std::optional<std::string>(table[i].key) : std::nullopt)
                << "field " << i << " without field " << left;
        }
    }
}

}  // namespace recordtesting
