#include "share/StoredLoginValue.h"

#include "platform/core/AppHome.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/Log.h"

const std::optional<std::string>& StoredLoginValue::get() {
    // No value is held as "not read yet": the file is asked again until it yields one.
    if (!value_) value_ = getObj(fileName_);
    return value_;
}

bool StoredLoginValue::set(std::optional<std::string> value) {
    // Compared with what is held, not with the file: a value never read is written again.
    if (value_ && value && *value_ == *value) return false;
    // The new value holds for this run even when its file cannot be written.
    value_ = std::move(value);
    if (!write(value_, fileName_))
        platform::logMessage("could not store " + fileName_, platform::LogLevel::Error);
    return true;
}

bool StoredLoginValue::write(const std::optional<std::string>& value, const std::string& fileName) {
    const platform::ArchiveValue root = value ? platform::ArchiveValue(*value) : platform::ArchiveValue();
    return platform::KeyedArchiver::archiveToFile(createPath(fileName), root, kMaxFileLength);
}

std::optional<std::string> StoredLoginValue::getObj(const std::string& fileName) {
    const auto root = platform::KeyedUnarchiver::unarchiveFile(createPath(fileName), kMaxFileLength);
    if (!root || !root->asText()) return std::nullopt;
    return *root->asText();
}

std::filesystem::path StoredLoginValue::createPath(const std::string& fileName) {
    return platform::AppHome::caches() / fileName;
}
