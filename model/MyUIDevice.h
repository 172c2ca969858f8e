#pragma once
#include "platform/core/ArchiveValue.h"

#include <optional>
#include <string>

// The device identifier sent to the server as "deviceuid" and given to the push client as the alias:
// 40 lower-case hex digits, made once per installation and kept in a keychain item.
class MyUIDevice {
public:
    // The identifier, or nothing when the keychain would not keep it (the next call tries again).
    static std::optional<std::string> uuidValue();
    // The identifier kept in the keychain item; nothing when there is none or it is not 40 lower-case
    // hex digits.
    static std::optional<std::string> getKeyChainUUID();
    static void saveObject(const platform::ArchiveDictionary& dictionary);
    // The object archived in the item; nothing when there is none or it does not decode.
    static std::optional<platform::ArchiveValue> loadKeychainData(const std::string& service);
    static void deleteKeychain(const std::string& service);
    static void Renew();  // drops the stored item; this run keeps its in-memory copy
    static std::string sha1Hash(const std::string& text);

    // Forgets the in-memory copy, as a new process would start without it.
    static void forgetInMemoryCopyForNewRun();
};
