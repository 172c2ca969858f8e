// Form bodies and URLs are percent-decoded from outside text: any bytes must decode to UTF-8 or to
// nothing, and every escaper must decode back to the text it was given.
#include "platform/core/PercentEscape.h"
#include "platform/core/Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

void checkDecoders(std::string_view text) {
    for (const auto& decoded : {platform::percentDecode(text), platform::decodeFormComponent(text)})
        if (decoded) require(platform::isValidUtf8(*decoded));
}

void checkEscapersRoundTrip(std::string_view text) {
    require(platform::percentDecode(platform::escapeFormComponent(text)) == text);
    require(platform::decodeFormComponent(platform::escapeFormComponent(text)) == text);
    require(platform::percentDecode(platform::escapeUrlComponent(text)) == text);
    const std::string url = platform::escapeUrl(text);
    require(platform::escapeUrl(url) == url);  // escaping a URL twice changes nothing
    if (text.find('%') == std::string_view::npos) require(platform::percentDecode(url) == text);
}

// The decoders trust the UTF-8 check, so the UTF-8 helpers get the same bytes.
void checkUtf8Helpers(std::string_view text) {
    const std::u16string units = platform::toUtf16(text);
    require(units.size() == platform::utf16Length(text));
    const std::string cleaned = platform::fromUtf16(units);
    require(platform::isValidUtf8(cleaned));
    require(cleaned == text || !platform::isValidUtf8(text));
    require(platform::utf16Slice(text, 0, units.size()) == cleaned);
    require(platform::isValidUtf8(platform::trimWhitespaceAndNewlines(text)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkDecoders(text);
    checkUtf8Helpers(text);
    if (platform::isValidUtf8(text)) checkEscapersRoundTrip(text);
    return 0;
}
