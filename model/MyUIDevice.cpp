#include "model/MyUIDevice.h"

#include "platform/core/Hash.h"
#include "platform/core/Keychain.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr const char* kKeychainService = "xcf.oghfrz.YppjknyxMdqdClydvfuVldbUuqfmn";
constexpr const char* kIdentifierKey = "RivaderoFullVersionFromDazazi";

std::optional<std::string>& inMemoryCopy() {
    static std::optional<std::string> copy;
    return copy;
}

// This platform has no per-vendor identifier or hardware address to hash, and a constant would give
// every installation the same identity on the server; a random UUID made once per installation
// (and kept through the stored identifier) is the stable per-installation source instead.
std::string newInstallationUUID() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (auto& b : bytes) b = static_cast<unsigned char>(byte(device));
    bytes[6] = (bytes[6] & 0x0f) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3f) | 0x80;  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// What sha1Hash gives. Anything else in the item (an empty text would give every such device one
// identity on the server) is treated as no identifier, and a new one is made.
bool isIdentifier(const std::string& text) {
    return text.size() == 40 &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::optional<std::string> MyUIDevice::uuidValue() {
    auto& copy = inMemoryCopy();
    if (copy) return copy;
    copy = getKeyChainUUID();
    if (copy) return copy;
    saveObject({{kIdentifierKey, sha1Hash(newInstallationUUID())}});
    copy = getKeyChainUUID();
    return copy;
}

std::optional<std::string> MyUIDevice::getKeyChainUUID() {
    const auto stored = loadKeychainData(kKeychainService);
    const auto entries = stored ? stored->asDictionary() : nullptr;
    if (!entries) return std::nullopt;
    const auto found = entries->find(kIdentifierKey);
    const std::string* text = found == entries->end() ? nullptr : found->second.asText();
    if (!text || !isIdentifier(*text)) return std::nullopt;
    return *text;
}

void MyUIDevice::saveObject(const platform::ArchiveDictionary& dictionary) {
    const auto archive = platform::KeyedArchiver::archive(platform::ArchiveValue::dictionary(dictionary));
    deleteKeychain(kKeychainService);
    if (archive) platform::Keychain::shared().add(kKeychainService, kKeychainService, *archive);
}

std::optional<platform::ArchiveValue> MyUIDevice::loadKeychainData(const std::string& service) {
    const auto data = platform::Keychain::shared().query(service, service);
    return data ? platform::KeyedUnarchiver::unarchive(*data) : std::nullopt;
}

void MyUIDevice::deleteKeychain(const std::string& service) {
    platform::Keychain::shared().remove(service, service);
}

void MyUIDevice::Renew() {
    deleteKeychain(kKeychainService);
}

std::string MyUIDevice::sha1Hash(const std::string& text) {
    return platform::sha1Hex(std::string_view(text));
}

void MyUIDevice::forgetInMemoryCopyForNewRun() {
    inMemoryCopy().reset();
}
