#pragma once
#include "api/ApiResults.h"
#include "api/ResponseEnvelope.h"
#include "platform/core/Json.h"

#include <memory>

// Results built from an accepted envelope, shared by the operations of every family.

// "data" as it came (absent when the answer had none).
platform::Json dataAsItCame(const ResponseEnvelope& envelope);
// The last element of the "data" list as it came; an empty object when the list is empty or missing.
platform::Json lastRecordOfData(const ResponseEnvelope& envelope);

// One new record per object of a list, in list order; anything but a list gives an empty list. An
// element that is not an object is skipped, and so is a record `makeRecord` declines (null), one that
// no screen could show.
template <class T, class Make>
SharedRecordList<T> recordsOf(const platform::Json& list, Make makeRecord) {
    auto records = std::make_shared<RecordList<T>>();
    records->reserve(list.size());
    for (const platform::Json& item : list.items()) {
        if (!item.isObject()) continue;
        if (auto record = makeRecord(item)) records->push_back(std::move(record));
    }
    return records;
}

// A builder of the list of "data", one record per element through `makeRecord`.
template <class T, class Make>
auto listOfData(Make makeRecord, DataNotAList notAList = DataNotAList::EmptyList) {
    return [makeRecord, notAList](const ResponseEnvelope& envelope) -> SharedRecordList<T> {
        if (notAList == DataNotAList::NoList && !envelope.data().isArray()) return nullptr;
        return recordsOf<T>(envelope.data(), makeRecord);
    };
}

// A builder of one page: the list a list builder makes, with the answer's "remain" as it came.
template <class T, class ListBuilder>
auto pageOfData(ListBuilder buildList) {
    return [buildList](const ResponseEnvelope& envelope) {
        PagedResult<T> page;
        page.list = std::move(*buildList(envelope));
        page.str = envelope.remain();
        return page;
    };
}
