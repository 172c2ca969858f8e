#pragma once
#include "platform/core/Json.h"

#include <memory>
#include <vector>

// One page of a paged list: the records in answer order and the answer's "remain" as it came (absent
// when the answer had none). A "remain" above 0 means a further page exists.
template <class T>
struct PagedResult {
    std::vector<std::shared_ptr<T>> list;
    platform::Json str;
};
