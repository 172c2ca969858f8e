#pragma once
#include "tools/sample-server/Answer.h"

#include <string>

namespace sampleserver {

// Ways a path can be made to misbehave, switched on and off by tests while the server runs.
enum class Fault {
    None,
    Refused,        // "status" "ERR" with the fault's message
    LowerCaseOk,    // "status" "ok", the data kept
    ServerError,    // HTTP 500 carrying the normal, valid envelope
    HtmlPage,       // 200 text/html
    EmptyBody,      // 200 with nothing in it
    NotJson,        // 200 application/json whose body is not JSON
    TruncatedJson,  // the normal JSON cut in half
    Stall,          // no answer until the server stops, past any client time-out
    DataMissing,    // the envelope without "data"
    DataNull,       // "data": null
    DataWrongKind,  // "data" a text where a list or an object belongs
    JsonNull,       // 200 application/json whose whole body is the JSON null
    DeepNesting,    // an "OK" envelope whose "data" sits 5,000 lists deep, past any sane reader
};

// Whether the fault holds the answer back until the server stops.
bool stalls(Fault fault);
// The answer under the fault, made from the answer the path gives without it.
Answer applyFault(Fault fault, Answer normal, const std::string& message);

}  // namespace sampleserver
