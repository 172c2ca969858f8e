#pragma once
#include "api/ApiResults.h"

#include <string>

// Reads the outside traffic-text service's own answer and calls the callbacks the caller gave:
// completed with the text, or failure without a message; then finally.
void handTrafficText(const std::string& answer, const JsonCallbacks& callbacks);
