// Feeds bytes to the keyed unarchiver; whatever decodes must archive again and read back.
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using platform::Archivable;
using platform::ArchiveValue;

// A camera-like record with texts, a number, a flag, a list and a link to another camera, so
// object archives reach every typed read and nest objects inside objects.
class TestCamera : public Archivable {
public:
    std::optional<std::string> cctvID, cctvName;
    std::int32_t likes = 0;
    bool isFavourite = false;
    std::shared_ptr<platform::ArchiveList> photos;
    std::shared_ptr<TestCamera> next;

    std::string_view className() const override { return "TestCamera"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override {
        coder.encodeString("kCodingcctvID", cctvID);
        coder.encodeString("kCodingcctvName", cctvName);
        coder.encodeInt32("kCodingLikes", likes);
        coder.encodeBool("kCodingFavourite", isFavourite);
        if (photos) coder.encode("kCodingPhotos", ArchiveValue(photos));
        coder.encodeObject("kCodingNext", next);
    }
    void initWithCoder(const platform::KeyedDecoder& coder) override {
        cctvID = coder.decodeString("kCodingcctvID");
        cctvName = coder.decodeString("kCodingcctvName");
        likes = coder.decodeInt32("kCodingLikes");
        isFavourite = coder.decodeBool("kCodingFavourite");
        if (auto value = coder.decode("kCodingPhotos")) photos = value->asList();
        next = coder.decodeObject<TestCamera>("kCodingNext");
    }
};

[[maybe_unused]] const bool registered =
    Archivable::registerClass("TestCamera", [] { return std::make_shared<TestCamera>(); });

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = platform::KeyedUnarchiver::unarchive({data, size});
    if (!value) return 0;
    const auto again = platform::KeyedArchiver::archive(*value);
    if (!again || !platform::KeyedUnarchiver::unarchive(*again)) std::abort();
    return 0;
}
