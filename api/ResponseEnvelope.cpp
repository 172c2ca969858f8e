/*
 * Both checks need "status" to be a text, so a missing one or a number is not OK.
 */
#include "api/ResponseEnvelope.h"

#include <algorithm>
#include <cctype>

bool ResponseEnvelope::isOK() const {
    const std::string* status = answer_["status"].asString();
    return status && *status == "OK";
}

bool ResponseEnvelope::isOKIgnoringCase() const {
    const std::string* status = answer_["status"].asString();
    return status && status->size() == 2 &&
           std::ranges::equal(*status, std::string_view("ok"), [](char a, char b) {
               // The cast matters: tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}
