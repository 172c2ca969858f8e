// Server answers are read with Json::parse: any bytes must give a value or nothing, never a crash,
// and whatever was read must come back unchanged through dump and a second parse.
#include "platform/core/Json.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = platform::Json::parse(text);
    if (!parsed) return 0;
    const std::string dumped = parsed->dump();
    const auto reparsed = platform::Json::parse(dumped);
    require(reparsed.has_value());
    require(*reparsed == *parsed);
    require(reparsed->dump() == dumped);
    return 0;
}
