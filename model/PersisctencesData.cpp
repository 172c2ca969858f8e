/*
 * Stores archived objects as files in the app's documents folder, with one path rule shared by
 * writing, reading, checking and setting aside.
 */
#include "model/PersisctencesData.h"

#include "model/ArchivableRecords.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <system_error>

bool PersisctencesData::write(const platform::ArchiveValue& object, const std::string& fileName) {
    return platform::KeyedArchiver::archiveToFile(createPath(fileName), object, kMaxFileLength);
}

std::optional<platform::ArchiveValue> PersisctencesData::getObj(const std::string& fileName) {
    // Registration comes first so the record types are in place before the file is decoded.
    registerArchivableRecords();
    return platform::KeyedUnarchiver::unarchiveFile(createPath(fileName), kMaxFileLength);
}

std::filesystem::path PersisctencesData::createPath(const std::string& fileName) {
    return platform::AppHome::documents() / fileName;
}

bool PersisctencesData::exists(const std::string& fileName) {
    std::error_code error;
    // The error_code overload reports a failed check as false instead of throwing.
    return std::filesystem::exists(createPath(fileName), error);
}

void PersisctencesData::setAside(const std::string& fileName) {
    platform::setAside(createPath(fileName));
}
