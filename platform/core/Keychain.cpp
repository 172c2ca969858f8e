/*
 * Stores small secrets by service and account in one JSON file, with no copy kept in memory
 * between calls. Each operation loads the whole file, and a change rewrites it whole through an
 * atomic write. The mutex is held from load to save, so threads sharing the instance cannot lose
 * each other's changes.
 */
#include "platform/core/Keychain.h"

#include "platform/core/AppHome.h"
#include "platform/core/Base64.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

namespace platform {

namespace {

// The file is an object of services, each an object of accounts holding the item's bytes in Base64.
Json loadItems() {
    const auto bytes = readFileOfAtMost(Keychain::filePath(), Keychain::kMaxFileLength);
    auto parsed = bytes ? Json::parse(textOf(*bytes)) : std::nullopt;
    // A missing, overlong or unparsable file, or one whose top level is no object, reads as having
    // no items.
    return parsed && parsed->isObject() ? *parsed : Json::object();
}

bool saveItems(const Json& items) {
    const std::string text = items.dump();
    // The length is checked before writing, so a file too long for loadItems never replaces a
    // readable one.
    return text.size() <= Keychain::kMaxFileLength &&
           writeFileAtomically(Keychain::filePath(), bytesOf(text), 0600);
}

}  // namespace

Keychain& Keychain::shared() {
    static Keychain keychain;
    return keychain;
}

std::filesystem::path Keychain::filePath() {
    return AppHome::library() / "keychain.json";
}

bool Keychain::add(const std::string& service, const std::string& account, const Bytes& data) {
    std::lock_guard lock(mutex_);
    Json items = loadItems();
    Json accounts = items[service].isObject() ? items[service] : Json::object();
    if (accounts.contains(account)) return false;
    accounts.set(account, Json(base64Encode(data)));
    items.set(service, std::move(accounts));
    return saveItems(items);
}

std::optional<Bytes> Keychain::query(const std::string& service, const std::string& account) const {
    std::lock_guard lock(mutex_);
    const Json items = loadItems();
    // Missing steps yield an absent value, whose asString is null. The pointer refers into
    // `items`, which must outlive the decoding.
    const std::string* encoded = items[service][account].asString();
    if (!encoded) return std::nullopt;
    return base64Decode(*encoded);
}

bool Keychain::remove(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    Json items = loadItems();
    if (!items[service].contains(account)) return false;
    // Indexing gives read-only access, so a copy is edited and set back. Removing the last account
    // leaves the service with an empty object.
    Json accounts = items[service];
    accounts.set(account, Json());  // setting absent removes the member
    items.set(service, std::move(accounts));
    return saveItems(items);
}

}  // namespace platform
