#pragma once
#include "platform/core/Bytes.h"
#include "platform/core/SharedBytes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Writes a binary property list object by object, in time linear in its size. Each add returns
// the new object's reference, for arrays and dictionaries added later. Keys and UIDs recur in
// every object, so equal ones are stored once; other texts are stored as they come, as looking
// each up costs more than the rare repeat saves.
class BinaryPlistWriter {
public:
    using Ref = std::uint32_t;

    Ref addText(std::string_view utf8);  // valid UTF-8
    Ref addKey(std::string_view utf8);   // a text stored once however often it is added
    Ref addInteger(std::int64_t number);
    Ref addReal(double number);
    Ref addBool(bool flag);
    Ref addData(std::span<const std::uint8_t> data);
    Ref addSharedData(SharedBytes data);  // kept, not copied, until finish writes it
    Ref addUid(std::uint64_t uid);
    Ref addArray(std::span<const Ref> items);
    Ref addDictionary(std::span<const std::pair<Ref, Ref>> entries);  // key text, value

    // The whole property list with `top` as its root object.
    Bytes finish(Ref top) const;

private:
    // An object is either its encoded bytes, or a container whose references are encoded at the
    // end, once their width is known. Begin and end index scalarBytes_ or containerRefs_. Shared data
    // is its header in scalarBytes_ followed by the shared bytes.
    struct Object {
        bool isContainer;
        std::uint8_t type;
        size_t begin, end;
        const Bytes* sharedTail = nullptr;  // held by sharedData_
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    static std::uint64_t countOf(const Object& container);
    static size_t scalarSize(const Object& scalar);
    Ref pushScalar(size_t begin);
    Ref pushContainer(std::uint8_t type, size_t begin);

    // In blocks rather than one growing buffer: an archive of thousands of records spent a third of its
    // writing time moving the buffer and touching the fresh pages of each larger one.
    std::deque<Object> objects_;
    Bytes scalarBytes_;
    std::vector<SharedBytes> sharedData_;
    std::vector<Ref> containerRefs_;
    std::unordered_map<std::string, Ref, TextHash, std::equal_to<>> keys_;
    std::unordered_map<std::uint64_t, Ref> uids_;
};

}  // namespace platform
