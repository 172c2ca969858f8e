#pragma once
#include "api/PagedResult.h"
#include "api/RequestCallbacks.h"
#include "platform/core/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class EtyCCTV;
class EtyEvent;

// The shapes the data operations complete with.

// A new list of new records in answer order; the receiver may keep and change it.
template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;
template <class T>
using SharedRecordList = std::shared_ptr<RecordList<T>>;

template <class T>
using ListCallbacks = RequestCallbacks<SharedRecordList<T>>;
template <class T>
using PagedCallbacks = RequestCallbacks<PagedResult<T>>;
template <class T>
using RecordCallbacks = RequestCallbacks<std::shared_ptr<T>>;  // one record, or nothing
using JsonCallbacks = RequestCallbacks<platform::Json>;        // a value of the answer as it came
using AckCallbacks = RequestCallbacks<void>;

// What a list operation completes with when the answer's "data" is not a list.
enum class DataNotAList {
    EmptyList,  // no records, like a list that holds none
    NoList,     // a null list, for a caller that must not take a hollow answer for an empty list
};

// The cameras of the demonstration route and the route's name (from its first camera record).
struct DemoRouteResult {
    SharedRecordList<EtyCCTV> list;
    std::optional<std::string> routeName;
};

// What a spoken question found: road names, diagram map ids (first appearance each) and events
// (one per message id).
struct AskMeReconData {
    std::vector<platform::Json> roadNames;
    std::vector<platform::Json> mapIds;
    SharedRecordList<EtyEvent> events;
};
