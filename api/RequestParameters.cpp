/*
 * Appends form fields in call order and returns the same object, so calls can be chained. A name
 * added twice yields two fields, since nothing is replaced.
 */
#include "api/RequestParameters.h"

#include "model/GlobalFunction.h"
#include "platform/core/NumberFormat.h"

RequestParameters& RequestParameters::add(std::string name, std::optional<std::string> value) {
    // Only an absent value is left out; an empty text is still sent.
    if (value) fields_.emplace_back(std::move(name), std::move(*value));
    return *this;
}

RequestParameters& RequestParameters::addJson(std::string name, const platform::Json& value) {
    if (value.isPresent()) fields_.emplace_back(std::move(name), GlobalFunction::getSaveString(value));
    return *this;
}

RequestParameters& RequestParameters::addInteger(std::string name, std::int64_t value) {
    fields_.emplace_back(std::move(name), platform::formatInteger(value));
    return *this;
}

RequestParameters& RequestParameters::addCoordinate(std::string name, double degrees) {
    // Six decimals, so 39.9 goes out as "39.900000".
    fields_.emplace_back(std::move(name), platform::formatFixed6(degrees));
    return *this;
}
