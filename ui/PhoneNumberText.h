#pragma once
#include <string>
#include <string_view>
#include <vector>

// The numbers of a phone text from the server ("0571-8888 6666, 0571-8888 7777；120"): split at commas,
// semicolons, slashes, enumeration commas (ASCII and full width) and line breaks, each piece trimmed,
// empty pieces left out. The pieces are for showing; dialling reduces them to digits.
std::vector<std::string> splitPhoneNumbers(std::string_view text);
