/*
 * Hands back "data", or its last element, without turning it into model records.
 */
#include "api/ResultBuilders.h"

platform::Json dataAsItCame(const ResponseEnvelope& envelope) {
    return envelope.data();
}

platform::Json lastRecordOfData(const ResponseEnvelope& envelope) {
    const platform::Json::Array& items = envelope.data().items();
    return items.empty() ? platform::Json::object() : items.back();
}
