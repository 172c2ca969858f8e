/*
 * Reads single values out of a status's JSON, turning absent or mistyped ones into empty text,
 * nullopt or null, so callers need no type checks.
 */
#include "weibo/WeiboStatusFields.h"

using platform::Json;

namespace {

std::string textOf(const Json& value) {
    const std::string* text = value.asString();
    return text ? *text : std::string();
}

}  // namespace

std::string WeiboStatusFields::text(const Json& status) {
    return textOf(status["text"]);
}

std::string WeiboStatusFields::createdAt(const Json& status) {
    return textOf(status["created_at"]);
}

std::string WeiboStatusFields::idText(const Json& status) {
    // A number is tried first and written in decimal; anything else goes through textOf, so an id
    // that is neither number nor text gives an empty string.
    const Json& id = status["id"];
    if (const auto number = id.asInteger()) return std::to_string(*number);
    return textOf(id);
}

std::optional<std::string> WeiboStatusFields::picture(const Json& status, const char* field) {
    std::string address = textOf(status[field]);
    if (address.empty()) return std::nullopt;
    return address;
}

const Json* WeiboStatusFields::retweeted(const Json& status) {
    const Json& forwarded = status["retweeted_status"];
    // The pointer is borrowed from the status, so use it only while that status lives.
    return forwarded.isObject() ? &forwarded : nullptr;
}

std::string WeiboStatusFields::forwardedText(const Json& retweeted) {
    // The separator stays even when the name is absent, giving ": text".
    return textOf(retweeted["user"]["screen_name"]) + ": " + text(retweeted);
}
