#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A JSON value that keeps absent, null, bool, number, text, list and object apart, so a server value
// kept "as it came" can still tell a missing key from a null or from a number sent as text.
// Reading a key or index that is not there gives an absent value, never an error.
class Json {
public:
    enum class Kind { Absent, Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;  // members keep their order

    Json() = default;  // absent
    Json(std::nullptr_t) : value_(Null{}) {}
    Json(bool b) : value_(b) {}
    Json(int n) : value_(std::int64_t{n}) {}
    Json(std::int64_t n) : value_(n) {}
    Json(double d) : value_(d) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    static Json null() { return Json(nullptr); }
    static Json array(Array items = {});
    static Json object(Object members = {});
    static Json object(std::initializer_list<Member> members) { return object(Object(members)); }

    // Parses one JSON text; nothing when it is not valid JSON (invalid UTF-8 and unpaired \u
    // surrogates included) or nests more than 512 deep. Integers that fit 64 bits stay integers.
    static std::optional<Json> parse(std::string_view text);
    // Compact JSON text; an absent value (and absent members) dump as nothing / are left out.
    std::string dump() const;
    // The same, readable: one element or member per line, indented two spaces a level.
    std::string dumpPretty() const;

    Kind kind() const;
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isPresent() const { return !isAbsent() && !isNull(); }  // exists and is not null
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // Typed reads: the value when it is of that kind, otherwise nothing.
    std::optional<bool> asBool() const;
    std::optional<double> asDouble() const;         // any number
    std::optional<std::int64_t> asInteger() const;  // integers, and whole doubles that fit
    const std::string* asString() const;

    // Object and array access; a missing key, an index out of range or the wrong kind give absent.
    const Json& operator[](std::string_view key) const;
    const Json& operator[](size_t index) const;
    bool contains(std::string_view key) const;
    size_t size() const;            // items of an array, members of an object, else 0
    const Array& items() const;     // empty unless an array
    const Object& members() const;  // empty unless an object

    // Building: set replaces an existing member, and setting an absent value removes it; both turn an
    // absent value into the container and leave a value of another kind unchanged. Containers never
    // hold absent values, and an object's keys are unique (the last of duplicates wins).
    void set(std::string key, Json value);
    void push(Json value);

    bool operator==(const Json& other) const;

private:
    struct Absent {
        bool operator==(const Absent&) const = default;
    };
    struct Null {
        bool operator==(const Null&) const = default;
    };
    std::variant<Absent, Null, bool, std::int64_t, double, std::string, Array, Object> value_;
};

}  // namespace platform
