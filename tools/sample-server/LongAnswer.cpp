/*
 * Wraps a path's handler so that the "data" list of its answer is repeated, or cut, to exactly
 * `rows` rows.
 */
#include "tools/sample-server/LongAnswer.h"

#include "tools/sample-server/SampleServer.h"

namespace sampleserver {

using platform::Json;

namespace {

Json copiedId(const Json& id, std::size_t copy) {
    if (const std::string* text = id.asString()) return *text + "-" + std::to_string(copy);
    // Copy 2 of id 7 becomes 2000000007; ids below a billion therefore never collide.
    if (const auto number = id.asInteger()) return *number + static_cast<std::int64_t>(copy) * 1'000'000'000;
    return id;
}

}  // namespace

Answer lengthened(Answer answer, std::size_t rows, const std::string& idKey) {
    const Json& served = answer.envelope["data"];
    if (!served.isArray() || served.size() == 0) return answer;
    Json list = Json::array();
    for (std::size_t index = 0; index < rows; ++index) {
        Json row = served[index % served.size()];
        // With 3 rows served, index 5 is row 2 in copy 2; the first copy keeps its ids.
        if (const std::size_t copy = index / served.size() + 1; copy > 1)
            row.set(idKey, copiedId(row[idKey], copy));
        list.push(std::move(row));
    }
    answer.envelope.set("data", std::move(list));
    return answer;
}

void lengthenAnswers(SampleServer& server, const std::string& path, const std::string& idKey,
                     std::size_t rows) {
    // The old handler is fetched before the new one takes its path, so the path must be registered
    // already.
    server.handle(path, [given = server.handlerOf(path), idKey, rows](const Request& request) {
        return lengthened(given(request), rows, idKey);
    });
}

}  // namespace sampleserver
