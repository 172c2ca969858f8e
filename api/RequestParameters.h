#pragma once
#include "platform/core/Json.h"
#include "platform/net/HttpTransport.h"

#include <cstdint>
#include <optional>
#include <string>

// The form fields of one request, every value a text. A value that is absent leaves out its own
// field and no other.
class RequestParameters {
public:
    RequestParameters& add(std::string name, std::optional<std::string> value);
    // A value kept as it came: a text as it is, a number as its decimal text; absent or null is left out.
    RequestParameters& addJson(std::string name, const platform::Json& value);
    RequestParameters& addInteger(std::string name, std::int64_t value);  // "%d"
    RequestParameters& addCoordinate(std::string name, double degrees);   // "%f"

    const platform::FormFields& fields() const& { return fields_; }
    platform::FormFields fields() && { return std::move(fields_); }

private:
    platform::FormFields fields_;
};
