/*
 * Turns the normal answer of a path into a misbehaving one. Each fault is a row in one table that
 * pairs it with a function from the normal answer to the faulty one, and both public functions
 * look their row up there. Some of these functions alter the answer they are given, others drop it
 * and build a fixed reply. Holding an answer back is not done here: the table only says which
 * fault asks for it.
 */
#include "tools/sample-server/Fault.h"

#include <algorithm>

namespace sampleserver {

using platform::Json;

namespace {

// The normal envelope with one member replaced in place, or taken out when `value` is absent.
Answer withMember(Answer answer, const std::string& key, Json value) {
    // An answer without an envelope, such as a raw page, is replaced by an empty object first, so
    // its own body is lost.
    if (answer.envelope.isAbsent()) answer = Answer::withEnvelope(Json::object());
    if (!value.isAbsent()) {
        answer.envelope.set(key, std::move(value));
        return answer;
    }
    // Removal copies the other members into a new object.
    Json without = Json::object();
    for (const auto& [name, member] : answer.envelope.members()) {
        if (name != key) without.set(name, member);
    }
    answer.envelope = std::move(without);
    return answer;
}

Answer unchanged(Answer normal, const std::string&) {
    return normal;
}

Answer refused(Answer, const std::string& message) {
    return Answer::refused(message);
}

Answer lowerCaseOk(Answer normal, const std::string&) {
    return withMember(std::move(normal), "status", "ok");
}

Answer serverError(Answer normal, const std::string&) {
    normal.status = 500;
    return normal;
}

Answer htmlPage(Answer, const std::string&) {
    return Answer::raw(200, "text/html", "<html><body>Service temporarily unavailable</body></html>");
}

Answer emptyBody(Answer, const std::string&) {
    return Answer::raw(200, "application/json", "");
}

Answer notJson(Answer, const std::string&) {
    return Answer::raw(200, "application/json", "Fatal error: database connection failed");
}

Answer truncatedJson(Answer normal, const std::string&) {
    const std::string text = normal.bodyText();
    // Half is counted in bytes, so the cut can fall inside a multi-byte character; a 101-byte body
    // keeps its first 50 bytes.
    return Answer::raw(200, "application/json", text.substr(0, text.size() / 2));
}

Answer dataMissing(Answer normal, const std::string&) {
    // An absent value takes the member out, whereas Json::null() in dataNull keeps it with the
    // value null.
    return withMember(std::move(normal), "data", Json());
}

Answer dataNull(Answer normal, const std::string&) {
    return withMember(std::move(normal), "data", Json::null());
}

Answer dataWrongKind(Answer normal, const std::string&) {
    return withMember(std::move(normal), "data", "not what you expected");
}

Answer jsonNull(Answer, const std::string&) {
    return Answer::raw(200, "application/json", "null");
}

Answer deepNesting(Answer, const std::string&) {
    constexpr std::size_t kDepth = 5000;
    const std::string nested = std::string(kDepth, '[') + std::string(kDepth, ']');
    return Answer::raw(200, "application/json", R"({"status":"OK","data":)" + nested + "}");
}

struct FaultRow {
    Fault fault;
    bool stalls;
    Answer (*apply)(Answer normal, const std::string& message);
};

// A new fault needs its row here as well as its enum value. None must stay first, because rowOf
// falls back to the first row.
constexpr FaultRow kFaults[] = {
    {Fault::None, false, unchanged},          {Fault::Refused, false, refused},
    {Fault::LowerCaseOk, false, lowerCaseOk}, {Fault::ServerError, false, serverError},
    {Fault::HtmlPage, false, htmlPage},       {Fault::EmptyBody, false, emptyBody},
    {Fault::NotJson, false, notJson},         {Fault::TruncatedJson, false, truncatedJson},
    {Fault::Stall, true, unchanged},          {Fault::DataMissing, false, dataMissing},
    {Fault::DataNull, false, dataNull},       {Fault::DataWrongKind, false, dataWrongKind},
    {Fault::JsonNull, false, jsonNull},       {Fault::DeepNesting, false, deepNesting},
};

const FaultRow& rowOf(Fault fault) {
    const auto* row = std::ranges::find(kFaults, fault, &FaultRow::fault);
    return row != std::end(kFaults) ? *row : kFaults[0];
}

}  // namespace

bool stalls(Fault fault) {
    return rowOf(fault).stalls;
}

Answer applyFault(Fault fault, Answer normal, const std::string& message) {
    return rowOf(fault).apply(std::move(normal), message);
}

}  // namespace sampleserver
