#pragma once
#include "platform/core/Json.h"

#include <optional>
#include <string>

// The fields of an open-API status that the Weibo screens read, each read safely: a missing or
// mistyped field reads as absent (texts as empty).
class WeiboStatusFields {
public:
    WeiboStatusFields() = delete;

    static std::string text(const platform::Json& status);
    static std::string createdAt(const platform::Json& status);
    // "%@" of "id": the number as it came, or the text.
    static std::string idText(const platform::Json& status);
    // A picture address, when the status has one that is a non-empty text.
    static std::optional<std::string> picture(const platform::Json& status, const char* field);
    static std::optional<std::string> thumbnail(const platform::Json& status) {
        return picture(status, "thumbnail_pic");
    }
    static std::optional<std::string> middlePicture(const platform::Json& status) {
        return picture(status, "bmiddle_pic");
    }
    // The forwarded post, when there is one.
    static const platform::Json* retweeted(const platform::Json& status);
    // "name: text" of a forwarded post.
    static std::string forwardedText(const platform::Json& retweeted);
};
