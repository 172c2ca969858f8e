#pragma once
#include <string>

// Receives the nickname chosen in the @-user picker.
class getSearchStringDelegate {
public:
    virtual ~getSearchStringDelegate() = default;
    virtual void getSearchString(const std::string& name) = 0;
};
