/*
 * Wraps the handler a path has at the moment of the call in one that repeats its records up to a
 * fixed count.
 */
#include "tools/sample-server/LongAnswers.h"

#include "platform/core/Json.h"
#include "tools/sample-server/SampleServer.h"

#include <utility>

namespace sampleserver {

void lengthenAnswers(SampleServer& server, const std::string& path, const std::string& idField, int rows) {
    server.handle(path, [given = server.handlerOf(path), idField, rows](const Request& request) {
        Answer answer = given(request);
        const platform::Json& records = answer.envelope["data"];
        if (records.size() == 0) return answer;
        platform::Json longer = platform::Json::array();
        for (int row = 0; row < rows; ++row) {
            // With three records, row 5 copies record 2, and an id "a" becomes "a-5"; a record
            // without a text id gets just "-5".
            platform::Json record = records[size_t(row) % records.size()];
            const std::string* id = record[idField].asString();
            record.set(idField, (id ? *id : std::string()) + "-" + std::to_string(row));
            longer.push(std::move(record));
        }
        answer.envelope.set("data", std::move(longer));
        return answer;
    });
}

}  // namespace sampleserver
