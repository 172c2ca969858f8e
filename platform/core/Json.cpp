#include "platform/core/Json.h"

#include "platform/core/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// Deeper than any answer the server sends, and shallow enough that building, comparing and freeing
// a hostile document cannot exhaust the stack.
constexpr std::size_t kMaxDepth = 512;
constexpr int kPrettyIndent = 2;

const Json& absentValue() {
    static const Json absent;
    return absent;
}

// Duplicate keys keep the last value at the place of the first, as a script reading the answer would
// see them; absent members are dropped, since an absent value is no member at all.
void normalizeMembers(Json::Object& members) {
    constexpr std::size_t kLinearSearchLimit = 8;
    std::unordered_map<std::string_view, std::size_t> placeOfKey;
    std::size_t kept = 0;
    const auto findKept = [&](const std::string& key) -> std::optional<std::size_t> {
        if (members.size() <= kLinearSearchLimit) {
            for (std::size_t i = 0; i < kept; ++i)
                if (members[i].first == key) return i;
            return std::nullopt;
        }
        const auto found = placeOfKey.find(key);
        return found == placeOfKey.end() ? std::nullopt : std::optional(found->second);
    };
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].second.isAbsent()) continue;
        if (const auto place = findKept(members[i].first)) {
            members[*place].second = std::move(members[i].second);
            continue;
        }
        if (i != kept) members[kept] = std::move(members[i]);
        if (members.size() > kLinearSearchLimit)
            placeOfKey.emplace(members[kept].first, kept);  // views the member at its final place
        ++kept;
    }
    members.resize(kept);
}

// Builds the value straight from the parser's events, so no intermediate document is made, and
// refuses documents nested deeper than kMaxDepth. A container is made at its final size from a scratch
// list kept for its depth: grown by doubling, each object of an answer's rows would hold half again
// as many members as it has, a third of the document's memory.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<Json> takeResult() { return std::move(root_); }

    bool null() override { return add(Json::null()); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(std::int64_t{value})); }
    bool number_unsigned(number_unsigned_t value) override {
        // Whole numbers beyond the signed range keep their magnitude as a double.
        constexpr auto kLargest = static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        return add(value <= kLargest ? Json(static_cast<std::int64_t>(value))
                                     : Json(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return open(true); }
    bool key(string_t& key) override {
        frames_[depth_ - 1].key = std::move(key);
        return true;
    }
    bool end_object() override { return close(Json::object(takeExactly(frames_[depth_ - 1].members))); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(Json::array(takeExactly(frames_[depth_ - 1].items))); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Frame {
        bool isObject = false;
        Json::Array items;
        Json::Object members;
        std::string key;
    };

    // The scratch list's elements moved into a list of just their number; the scratch keeps its room
    // for the next container at its depth.
    template <class List>
    static List takeExactly(List& scratch) {
        List exact;
        exact.reserve(scratch.size());
        std::move(scratch.begin(), scratch.end(), std::back_inserter(exact));
        scratch.clear();
        return exact;
    }

    bool open(bool isObject) {
        if (depth_ >= kMaxDepth) return false;
        if (depth_ == frames_.size()) frames_.emplace_back();
        frames_[depth_++].isObject = isObject;
        return true;
    }
    bool close(Json container) {
        --depth_;
        return add(std::move(container));
    }
    bool add(Json value) {
        if (depth_ == 0) {
            root_ = std::move(value);
        } else if (Frame& top = frames_[depth_ - 1]; top.isObject) {
            top.members.emplace_back(std::move(top.key), std::move(value));
        } else {
            top.items.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Frame> frames_;  // one per depth reached; those below depth_ are open
    std::size_t depth_ = 0;
    std::optional<Json> root_;
};

void appendString(std::string& out, const std::string& text) {
    // Invalid UTF-8 in a value built by the app is written as U+FFFD rather than making bad JSON.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A line break and the indentation of `depth` levels, in the readable form only.
void appendBreak(std::string& out, int indent, int depth) {
    if (indent < 0) return;
    out += '\n';
    out.append(std::size_t(indent) * std::size_t(depth), ' ');
}

// `indent` < 0 writes the compact form; otherwise each element goes on its own line, `indent` spaces
// deeper than its container.
void appendJson(std::string& out, const Json& value, int indent = -1, int depth = 0) {
    switch (value.kind()) {
        case Json::Kind::Absent:
            return;
        case Json::Kind::Null:
            out += "null";
            return;
        case Json::Kind::Bool:
            out += *value.asBool() ? "true" : "false";
            return;
        case Json::Kind::Number:
            // Doubles go through the library's shortest round-trip form, which keeps a ".0" on whole
            // values so that they read back as doubles, and writes non-finite values as null.
            out += value.isInteger() ? formatInteger(*value.asInteger())
                                     : nlohmann::json(*value.asDouble()).dump();
            return;
        case Json::Kind::String:
            appendString(out, *value.asString());
            return;
        case Json::Kind::Array: {
            out += '[';
            const char* separator = "";
            for (const Json& item : value.items()) {
                out += std::exchange(separator, ",");
                appendBreak(out, indent, depth + 1);
                appendJson(out, item, indent, depth + 1);
            }
            if (!value.items().empty()) appendBreak(out, indent, depth);
            out += ']';
            return;
        }
        case Json::Kind::Object: {
            out += '{';
            const char* separator = "";
            for (const auto& [key, member] : value.members()) {
                out += std::exchange(separator, ",");
                appendBreak(out, indent, depth + 1);
                appendString(out, key);
                out += indent < 0 ? ":" : " : ";
                appendJson(out, member, indent, depth + 1);
            }
            if (!value.members().empty()) appendBreak(out, indent, depth);
            out += '}';
            return;
        }
    }
}

}  // namespace

Json Json::array(Array items) {
    std::erase_if(items, [](const Json& item) { return item.isAbsent(); });
    Json json;
    json.value_ = std::move(items);
    return json;
}

Json Json::object(Object members) {
    normalizeMembers(members);
    Json json;
    json.value_ = std::move(members);
    return json;
}

std::optional<Json> Json::parse(std::string_view text) {
    JsonBuilder builder;
    try {
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return builder.takeResult();
}

std::string Json::dump() const {
    std::string out;
    appendJson(out, *this);
    return out;
}

std::string Json::dumpPretty() const {
    std::string out;
    appendJson(out, *this, kPrettyIndent);
    return out;
}

Json::Kind Json::kind() const {
    static constexpr Kind kKindOfAlternative[] = {Kind::Absent, Kind::Null,   Kind::Bool,  Kind::Number,
                                                  Kind::Number, Kind::String, Kind::Array, Kind::Object};
    return kKindOfAlternative[value_.index()];
}

std::optional<bool> Json::asBool() const {
    if (const bool* value = std::get_if<bool>(&value_)) return *value;
    return std::nullopt;
}

std::optional<double> Json::asDouble() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*integer);
    if (const double* value = std::get_if<double>(&value_)) return *value;
    return std::nullopt;
}

std::optional<std::int64_t> Json::asInteger() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) return *integer;
    const double* value = std::get_if<double>(&value_);
    // 2^63 is exact as a double; anything at or beyond it (or not finite) does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value || *value < -kLimit ||
        *value >= kLimit)
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

const std::string* Json::asString() const {
    return std::get_if<std::string>(&value_);
}

const Json& Json::operator[](std::string_view key) const {
    for (const auto& [name, value] : members())
        if (name == key) return value;
    return absentValue();
}

const Json& Json::operator[](size_t index) const {
    const Array& list = items();
    return index < list.size() ? list[index] : absentValue();
}

bool Json::contains(std::string_view key) const {
    return !(*this)[key].isAbsent();
}

size_t Json::size() const {
    return isArray() ? items().size() : members().size();
}

const Json::Array& Json::items() const {
    static const Array empty;
    const Array* list = std::get_if<Array>(&value_);
    return list ? *list : empty;
}

const Json::Object& Json::members() const {
    static const Object empty;
    const Object* members = std::get_if<Object>(&value_);
    return members ? *members : empty;
}

void Json::set(std::string key, Json value) {
    if (isAbsent()) value_ = Object{};
    auto* members = std::get_if<Object>(&value_);
    if (!members) return;
    const auto existing = std::find_if(members->begin(), members->end(),
                                       [&](const Member& member) { return member.first == key; });
    if (value.isAbsent()) {
        if (existing != members->end()) members->erase(existing);
    } else if (existing != members->end()) {
        existing->second = std::move(value);
    } else {
        members->emplace_back(std::move(key), std::move(value));
    }
}

void Json::push(Json value) {
    if (isAbsent()) value_ = Array{};
    auto* list = std::get_if<Array>(&value_);
    if (list && !value.isAbsent()) list->push_back(std::move(value));
}

bool Json::operator==(const Json& other) const {
    return value_ == other.value_;
}

}  // namespace platform
