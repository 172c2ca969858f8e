#pragma once
#include "model/PersisctencesData.h"

#include <memory>
#include <string>
#include <vector>

// Reads a file's root object into the kind its model field holds; false when the object is of
// another kind. Overloaded per kind of field.
template <class Record>
bool decodeLocalValue(const platform::ArchiveValue& root, std::vector<std::shared_ptr<Record>>& out) {
    const auto items = root.asList();
    if (!items) return false;
    out.clear();
    out.reserve(items->size());
    for (const auto& item : *items) {
        auto record = item.template asObject<Record>();
        if (!record) return false;  // a foreign element means the file is not what its name says
        out.push_back(std::move(record));
    }
    return true;
}
bool decodeLocalValue(const platform::ArchiveValue& root, platform::ArchiveList& out);
class EtyVerson;
bool decodeLocalValue(const platform::ArchiveValue& root, EtyVerson& out);

// One model field backed by a local data file: loaded on its first read, kept in memory after that,
// and written only by an explicit call. A file that is missing gives a new empty value; one that
// does not decode into the field's kind gives the same and is set aside, never overwritten.
template <class Value>
class LocalDataFile {
public:
    explicit LocalDataFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::shared_ptr<Value>& get() {
        if (!value_) value_ = load();
        return value_;
    }
    void set(std::shared_ptr<Value> value) { value_ = std::move(value); }
    const std::string& fileName() const { return fileName_; }

private:
    std::shared_ptr<Value> load() const {
        auto value = std::make_shared<Value>();
        if (!PersisctencesData::exists(fileName_)) return value;
        const auto root = PersisctencesData::getObj(fileName_);
        if (root && decodeLocalValue(*root, *value)) return value;
        PersisctencesData::setAside(fileName_);
        return std::make_shared<Value>();
    }

    std::string fileName_;
    std::shared_ptr<Value> value_;
};
