#pragma once
#include <optional>
#include <string>

// Whether a diagram's grey source picture, fetched from `stored`, is still the one `fresh` names: the
// same address, or the same path on a server that moved. Any other address is another picture.
bool isSameSourcePicture(const std::optional<std::string>& stored, const std::optional<std::string>& fresh);
