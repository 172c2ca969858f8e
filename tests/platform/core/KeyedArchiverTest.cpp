/*
 * Archives values, reads them back and compares them, then hands the unarchiver damaged or
 * hand-built property lists and expects no value. TestCamera and TestRoute stand for application
 * objects; they are registered by name during static initialisation, so that decoding can create
 * them from an archive. Hand-built input comes in two layers: the Plist helpers assemble trees
 * with libplist, and the raw helpers write the binary format byte by byte. A libplist node belongs
 * to the container it is put in, and binary() frees the whole tree, so a node serves once. The
 * last tests repeat the checks through files and their length limits.
 */
#include "platform/core/Files.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/TestFiles.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using platform::Archivable;
using platform::ArchiveDictionary;
using platform::ArchivedImage;
using platform::ArchiveList;
using platform::ArchiveValue;
using platform::Bytes;
using platform::KeyedArchiver;
using platform::KeyedDecoder;
using platform::KeyedEncoder;
using platform::KeyedUnarchiver;

namespace {

// A camera-like record: a few texts, a number and a flag.
class TestCamera : public Archivable {
public:
    std::optional<std::string> cctvID, cctvName, roadName;
    std::int32_t likes = 0;
    bool isFavourite = false;

    // Equals the name given to registerClass below, which is how a decoded class name leads back
    // to a factory.
    std::string_view className() const override { return "TestCamera"; }
    // Each key must be spelled as in initWithCoder. A key that differs raises no error: the field
    // just reads back as absent, zero or false.
    void encodeWithCoder(KeyedEncoder& coder) const override {
        coder.encodeString("kCodingcctvID", cctvID);
        coder.encodeString("kCodingcctvName", cctvName);
        coder.encodeString("kCodingroadName", roadName);
        coder.encodeInt32("kCodingLikes", likes);
        coder.encodeBool("kCodingFavourite", isFavourite);
    }
    void initWithCoder(const KeyedDecoder& coder) override {
        cctvID = coder.decodeString("kCodingcctvID");
        cctvName = coder.decodeString("kCodingcctvName");
        roadName = coder.decodeString("kCodingroadName");
        likes = coder.decodeInt32("kCodingLikes");
        isFavourite = coder.decodeBool("kCodingFavourite");
    }
};

// A record holding a list of cameras and an optional object, so objects nest inside objects.
class TestRoute : public Archivable {
public:
    std::optional<std::string> name;
    std::shared_ptr<ArchiveList> cameras;
    std::shared_ptr<TestCamera> start;

    std::string_view className() const override { return "TestRoute"; }
    void encodeWithCoder(KeyedEncoder& coder) const override {
        coder.encodeString("kCodingName", name);
        // Wraps the list pointer itself rather than a copy of its items, so a list that is also
        // reachable from elsewhere in the root can stay one list after decoding.
        coder.encode("kCodingCameras", ArchiveValue(cameras));
        coder.encodeObject("kCodingStart", start);
    }
    void initWithCoder(const KeyedDecoder& coder) override {
        name = coder.decodeString("kCodingName");
        // decode() gives nullopt for a missing key, and then cameras keeps its null pointer; only
        // a present value is asked for its list.
        if (auto list = coder.decode("kCodingCameras")) cameras = list->asList();
        start = coder.decodeObject<TestCamera>("kCodingStart");
    }
};

// Runs before main, so both classes are known when the first test decodes. The && registers
// TestRoute only if TestCamera was accepted, and one flag reports both. The factories return blank
// objects, which initWithCoder then fills.
const bool registered =
    Archivable::registerClass("TestCamera", [] { return std::make_shared<TestCamera>(); }) &&
    Archivable::registerClass("TestRoute", [] { return std::make_shared<TestRoute>(); });

// Sets every field to something other than its default, so a field lost on the way cannot pass for
// one that was decoded.
std::shared_ptr<TestCamera> camera(std::string id, std::string name = "人民路口") {
    auto made = std::make_shared<TestCamera>();
    made->cctvID = std::move(id);
    made->cctvName = std::move(name);
    made->roadName = "人民路";
    made->likes = 7;
    made->isFavourite = true;
    return made;
}

// A nullopt may mean that archiving refused the value, that decoding failed, or that the root was
// null. Tests that must tell these apart call the archiver and unarchiver themselves.
std::optional<ArchiveValue> roundTrip(const ArchiveValue& value) {
    const auto bytes = KeyedArchiver::archive(value);
    if (!bytes) return std::nullopt;
    return KeyedUnarchiver::unarchive(*bytes);
}

// Compares field by field, not by address, so the original may be a fresh camera() built with the
// same arguments. A failed ASSERT_TRUE leaves only this helper; the calling test carries on.
void expectSameCamera(const std::shared_ptr<TestCamera>& decoded, const TestCamera& original) {
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->cctvID, original.cctvID);
    EXPECT_EQ(decoded->cctvName, original.cctvName);
    EXPECT_EQ(decoded->roadName, original.roadName);
    EXPECT_EQ(decoded->likes, original.likes);
    EXPECT_EQ(decoded->isFavourite, original.isFavourite);
}

// Enough items that references need more than two bytes.
ArchiveValue manyTexts(int count) {
    ArchiveList items;
    // Every text is different, \"0\" to \"69999\" for a count of 70000, so the archive needs more
    // than 65536 objects even if equal texts are stored once.
    for (int i = 0; i < count; ++i) items.emplace_back(std::to_string(i));
    return ArchiveValue::list(std::move(items));
}

TEST(KeyedArchiver, EveryValueKindRoundTrips) {
    ASSERT_TRUE(registered);
    // The numbers sit at edges of the format. In a binary property list 200 fits one byte, 40000
    // two and 4000000000 four, while -1 takes eight, so one list covers all integer widths. The
    // date -86400.5 lies a day and half a second before the 2001 reference point, which checks
    // both the sign and the fraction.
    const std::pair<const char*, ArchiveValue> cases[] = {
        {"true", true},
        {"false", false},
        {"zero", 0},
        {"negative", -42},
        {"int64 min", std::numeric_limits<std::int64_t>::min()},
        {"int64 max", std::numeric_limits<std::int64_t>::max()},
        {"double", 3.25},
        {"negative double", -1e300},
        {"empty text", ""},
        {"text", "限速：60|城市道路"},
        {"text beyond the basic plane", "🚦 路况"},
        {"long text", std::string(300, 'x') + "路"},
        {"data", Bytes{0, 1, 0x7f, 0x80, 0xff}},
        {"empty data", Bytes{}},
        {"date", platform::Date::fromComponents(2014, 3, 9, 18, 30, 5, platform::TimeZone::beijing())},
        {"date before 2001", platform::Date{-86400.5}},
        {"image", ArchivedImage{Bytes{0x89, 'P', 'N', 'G', 1, 2, 3}}},
        {"empty list", ArchiveValue::list()},
        {"list", ArchiveValue::list({1, "two", 3.5, ArchiveValue(), false})},
        {"integers of every width", ArchiveValue::list({200, 40000, std::int64_t{4000000000}, -1})},
        {"seventy thousand items", manyTexts(70000)},
        {"dictionary",
         ArchiveValue::dictionary({{"a", 1}, {"", "empty key"}, {"nested", ArchiveValue::list({2})}})},
    };
    for (const auto& [name, value] : cases) {
        const auto decoded = roundTrip(value);
        ASSERT_TRUE(decoded) << name;
        // The kind is checked apart from the value, so a failure shows whether the type changed or
        // only the content.
        EXPECT_EQ(decoded->kind(), value.kind()) << name;
        EXPECT_EQ(*decoded, value) << name;
    }
}

TEST(KeyedArchiver, NestedListsAndDictionariesOfObjectsRoundTrip) {
    // The root is a list of two: a route with its own list and object, and a dictionary whose list
    // holds a camera. Objects thus appear directly in a list, as an object's field, and in a list
    // inside a dictionary.
    auto route = std::make_shared<TestRoute>();
    route->name = "二环";
    route->cameras = ArchiveValue::list({camera("1"), camera("2", "东直门")}).asList();
    route->start = camera("0");
    const auto root =
        ArchiveValue::list({route, ArchiveValue::dictionary({{"spare", ArchiveValue::list({camera("3")})}})});

    const auto decoded = roundTrip(root);
    ASSERT_TRUE(decoded);
    const auto items = decoded->asList();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    const auto decodedRoute = (*items)[0].asObject<TestRoute>();
    ASSERT_TRUE(decodedRoute);
    EXPECT_EQ(decodedRoute->name, "二环");
    ASSERT_TRUE(decodedRoute->cameras);
    ASSERT_EQ(decodedRoute->cameras->size(), 2u);
    // The second camera is the telling one: it has its own name, so swapped items or a repeated
    // first item would show.
    expectSameCamera((*decodedRoute->cameras)[1].asObject<TestCamera>(), *camera("2", "东直门"));
    expectSameCamera(decodedRoute->start, *route->start);
    const auto spare = (*items)[1].asDictionary();
    ASSERT_TRUE(spare && spare->contains("spare"));
    const auto spareList = spare->at("spare").asList();
    ASSERT_TRUE(spareList && spareList->size() == 1);
    expectSameCamera((*spareList)[0].asObject<TestCamera>(), *camera("3"));
}

TEST(KeyedArchiver, MissingKeysLeaveFieldsAbsentZeroOrFalse) {
    // Only cctvID is set, and the route has nothing set at all. The decoded objects must match
    // these defaults, with absent texts as nullopt and not as empty strings.
    auto sparse = std::make_shared<TestCamera>();
    sparse->cctvID = "9";
    auto route = std::make_shared<TestRoute>();

    const auto decoded = roundTrip(ArchiveValue::list({sparse, route}));
    ASSERT_TRUE(decoded && decoded->asList());
    const auto decodedCamera = (*decoded->asList())[0].asObject<TestCamera>();
    expectSameCamera(decodedCamera, *sparse);
    EXPECT_FALSE(decodedCamera->cctvName);
    const auto decodedRoute = (*decoded->asList())[1].asObject<TestRoute>();
    ASSERT_TRUE(decodedRoute);
    EXPECT_FALSE(decodedRoute->name);
    EXPECT_FALSE(decodedRoute->cameras);
    EXPECT_FALSE(decodedRoute->start);
}

TEST(KeyedDecoder, TypedReadsGiveTheDefaultForMissingKeysAndOtherKinds) {
    // Reads are never converted between kinds: the text \"12\" is no number, and the number 12 is
    // neither a text nor a true flag. 1 << 40 does not fit 32 bits, so decodeInt32 gives 0 and not
    // a clamped or cut value, while decodeInt64 reads it whole. For the key given twice, the later
    // entry wins.
    const platform::ArchiveFields fields{{"text", "12"}, {"number", 12}, {"tooBig", std::int64_t{1} << 40},
                                         {"flag", true}, {"real", 2.5},  {"null", ArchiveValue()},
                                         {"twice", 1},   {"twice", 2}};
    std::uint64_t pixelsLeft = 0;
    const KeyedDecoder coder(fields, pixelsLeft);
    EXPECT_EQ(coder.decodeString("text"), "12");
    EXPECT_EQ(coder.decodeString("number"), std::nullopt);
    EXPECT_EQ(coder.decodeString("missing"), std::nullopt);
    EXPECT_EQ(coder.decodeInt32("number"), 12);
    EXPECT_EQ(coder.decodeInt32("text"), 0);
    EXPECT_EQ(coder.decodeInt32("tooBig"), 0);
    EXPECT_EQ(coder.decodeInt64("tooBig"), std::int64_t{1} << 40);
    EXPECT_EQ(coder.decodeInt32("twice"), 2);
    EXPECT_TRUE(coder.decodeBool("flag"));
    EXPECT_FALSE(coder.decodeBool("number"));
    EXPECT_EQ(coder.decodeDouble("real"), 2.5);
    EXPECT_EQ(coder.decodeDouble("missing"), 0.0);
    EXPECT_EQ(coder.decodeObject("text"), nullptr);
    // A null value under a key counts as present: contains() is true and decode() returns a null
    // value. A missing key gives nullopt instead.
    EXPECT_TRUE(coder.contains("null"));
    EXPECT_TRUE(coder.decode("null")->isNull());
    EXPECT_FALSE(coder.contains("missing"));
    EXPECT_EQ(coder.decode("missing"), std::nullopt);
}

TEST(KeyedArchiver, SharedListsAndObjectsStaySharedAfterDecoding) {
    // The same camera is reachable three ways: through the list, as the route's start, and
    // directly from the root. The list is reachable twice, from the root and from the route.
    const auto shared = camera("1");
    const auto cameras = ArchiveValue::list({shared});
    auto route = std::make_shared<TestRoute>();
    route->cameras = cameras.asList();
    route->start = shared;

    const auto decoded = roundTrip(ArchiveValue::list({cameras, route, shared}));
    ASSERT_TRUE(decoded && decoded->asList());
    const auto& items = *decoded->asList();
    const auto decodedRoute = items[1].asObject<TestRoute>();
    ASSERT_TRUE(decodedRoute);
    // These compare shared pointers, so equal content is not enough: both paths must lead to the
    // same list or object in memory.
    EXPECT_EQ(items[0].asList(), decodedRoute->cameras);
    EXPECT_EQ(items[2].asObject(), decodedRoute->start);
    EXPECT_EQ((*items[0].asList())[0].asObject(), decodedRoute->start);
}

// A null root archives successfully but decodes to nullopt, just as unreadable bytes do, so a
// caller cannot tell the two apart from the result. An empty list stays a value.
TEST(KeyedArchiver, NullRootReadsBackAsNoValueAndEmptyListAsEmptyList) {
    const auto nullRoot = KeyedArchiver::archive(ArchiveValue());
    ASSERT_TRUE(nullRoot);
    EXPECT_EQ(KeyedUnarchiver::unarchive(*nullRoot), std::nullopt);

    const auto empty = roundTrip(ArchiveValue::list());
    ASSERT_TRUE(empty && empty->asList());
    EXPECT_TRUE(empty->asList()->empty());
}

TEST(KeyedArchiver, RefusesValuesThatContainThemselvesNestTooDeepOrHoldBadTexts) {
    const auto loop = ArchiveValue::list();
    // Copies of a list value share one list, so pushing the value into itself closes a loop.
    loop.asList()->push_back(loop);
    EXPECT_EQ(KeyedArchiver::archive(loop), std::nullopt);
    // Breaks the reference cycle; otherwise the list would hold itself and never be released.
    loop.asList()->clear();

    auto route = std::make_shared<TestRoute>();
    route->cameras = ArchiveValue::list({route}).asList();
    EXPECT_EQ(KeyedArchiver::archive(route), std::nullopt);
    // The route owns the list that owns the route, so this too has to be undone by hand to free
    // them.
    route->cameras.reset();

    // The length 3 is needed because the constructor would otherwise stop at the NUL. The byte
    // 0xFF never occurs in UTF-8, and ED A0 80 would encode the surrogate U+D800, which UTF-8
    // forbids. Each text is tried both as a value and as a key.
    for (const std::string& text :
         {std::string("a\0b", 3), std::string("\xff"), std::string("\xed\xa0\x80")}) {
        EXPECT_EQ(KeyedArchiver::archive(ArchiveValue::dictionary({{"key", text}})), std::nullopt);
        EXPECT_EQ(KeyedArchiver::archive(ArchiveValue::dictionary({{text, "value"}})), std::nullopt);
    }

    // Starts at one level and wraps kMaxArchiveNesting - 1 times, so nested is exactly as deep as
    // allowed. It must round trip, and a single further list around it must be refused.
    auto nested = ArchiveValue::list();
    for (int depth = 1; depth < platform::kMaxArchiveNesting; ++depth) nested = ArchiveValue::list({nested});
    EXPECT_TRUE(roundTrip(nested));
    EXPECT_EQ(KeyedArchiver::archive(ArchiveValue::list({nested})), std::nullopt);
}

// Builds property lists by hand, to write archives the archiver itself would never produce.
struct Plist {
    // A bare handle: copying a Plist copies the pointer, not the tree. Putting it in an array or
    // dictionary hands it over, so the same node must not go into two containers.
    plist_t node;
};
Plist text(const char* value) {
    return {plist_new_string(value)};
}
Plist uid(std::uint64_t value) {
    return {plist_new_uid(value)};
}
Plist integer(std::uint64_t value) {
    return {plist_new_uint(value)};
}
Plist array(std::initializer_list<Plist> items) {
    plist_t node = plist_new_array();
    for (const auto& item : items) plist_array_append_item(node, item.node);
    return {node};
}
Plist dict(std::initializer_list<std::pair<const char*, Plist>> entries) {
    plist_t node = plist_new_dict();
    for (const auto& [key, value] : entries) plist_dict_set_item(node, key, value.node);
    return {node};
}
// Describes a class the way a keyed archive does, with its name and its list of classes. The list
// holds just the name itself, without superclasses.
Plist classNamed(const char* name) {
    return dict({{"$classname", text(name)}, {"$classes", array({text(name)})}});
}

// Consumes the tree: top and everything in it are freed here, so the caller must not use them
// again. The buffer was allocated by libplist and is released by its own function once the bytes
// are copied.
Bytes binary(Plist top) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(top.node, &bytes, &length);
    Bytes result(bytes, bytes + length);
    plist_to_bin_free(bytes);
    plist_free(top.node);
    return result;
}

// root is an index into objects, stored as a UID. It is not checked here, so a test can point it
// past the end.
Bytes keyedArchiveOf(Plist objects, std::uint64_t root) {
    return binary(dict({{"$archiver", text("NSKeyedArchiver")},
                        {"$version", integer(100000)},
                        {"$top", dict({{"root", uid(root)}})},
                        {"$objects", objects}}));
}

// The root defaults to 1 because the archives built here keep \"$null\" at index 0.
Bytes keyedArchive(std::initializer_list<Plist> objects, std::uint64_t root = 1) {
    return keyedArchiveOf(array(objects), root);
}

// Writes the highest byte first: 0x0102 with size 4 gives shifts 24, 16, 8, 0 and the bytes 00 00
// 01 02. The size may be at most 8, since a shift of 64 or more is undefined, and bits above the
// size are dropped.
void putBigEndian(Bytes& out, std::uint64_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// A raw binary property list of objects given as their bytes, the first at the top, with 4-byte
// references.
Bytes rawBinaryPlistOf(const std::vector<Bytes>& objects) {
    // The layout is an 8-byte header, the objects, a table of their offsets, and a 32-byte
    // trailer. Offsets count from the start of the file, so the first object is at 8.
    Bytes out = platform::bytesOf("bplist00");
    std::vector<std::uint64_t> offsets;
    for (const auto& object : objects) {
        offsets.push_back(out.size());
        out.insert(out.end(), object.begin(), object.end());
    }
    const auto tableOffset = out.size();
    for (auto offset : offsets) putBigEndian(out, offset, 8);
    // The trailer begins with six zero bytes, then the width of a table entry (8) and of a
    // reference (4). Three 8-byte numbers follow: the object count, the index of the top object
    // and the position of the table. Together that makes 32 bytes.
    out.insert(out.end(), 6, 0);
    out.push_back(8);
    out.push_back(4);
    putBigEndian(out, objects.size(), 8);
    putBigEndian(out, 0, 8);
    putBigEndian(out, tableOffset, 8);
    return out;
}

// Raw binary property lists whose objects are arrays holding the references listed, or, for an
// empty list, a `true`.
Bytes rawBinaryPlist(const std::vector<std::vector<std::uint32_t>>& objects) {
    std::vector<Bytes> encoded;
    for (const auto& references : objects) {
        Bytes& object = encoded.emplace_back();
        if (references.empty()) {
            // 0x09 is the one-byte object for true.
            object.push_back(0x09);
            continue;
        }
        // In 0xAF the high half means array, and the low half F says that the count follows as an
        // integer object. 0x12 opens such an integer of four bytes.
        object = {0xAF, 0x12};
        putBigEndian(object, references.size(), 4);
        for (auto reference : references) putBigEndian(object, reference, 4);
    }
    return rawBinaryPlistOf(encoded);
}

// One container, text or data whose header claims `count` items, followed by none of them.
Bytes claimingCount(std::uint8_t marker, std::uint64_t count) {
    // 0x13 opens an 8-byte integer, so counts up to 2^64 - 1 can be claimed. The marker must end
    // in F, or the integer would not be taken as its count.
    Bytes object = {marker, 0x13};
    putBigEndian(object, count, 8);
    return rawBinaryPlistOf({object});
}

// Every object refers only to the next one, and the last stays empty, which rawBinaryPlist writes
// as true. chain(3, 2) gives {1, 1}, {2, 2}, {}. With chain(10, 1000) the file has ten objects,
// yet following every reference separately would reach the end 1000^9 times.
std::vector<std::vector<std::uint32_t>> chain(std::uint32_t length, std::uint32_t referencesPerLink) {
    std::vector<std::vector<std::uint32_t>> objects(length);
    // Written as i + 1 < length because length - 1 would wrap round for a length of 0.
    for (std::uint32_t i = 0; i + 1 < length; ++i) objects[i].assign(referencesPerLink, i + 1);
    return objects;
}

// The depth must be at least 1, as the root is the first list. All lists share the class
// description at index 1.
Bytes listsNestedThisDeep(int depth) {
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    plist_array_append_item(objects, classNamed("NSMutableArray").node);
    for (int i = 0; i < depth; ++i) {
        // List i sits at index i + 2, after \"$null\" and the class, so the list inside it is at i
        // + 3. For a depth of 2, index 2 refers to 3, and index 3 is empty.
        const std::uint64_t next = std::uint64_t(i) + 3;
        plist_array_append_item(
            objects,
            dict({{"$class", uid(1)}, {"NS.objects", i + 1 < depth ? array({uid(next)}) : array({})}}).node);
    }
    return keyedArchiveOf(Plist{objects}, 2);
}

// Finds the first occurrence; ASCII texts stand byte for byte in a binary property list. The text
// has to be present, because a miss returns bytes.size(), which is no valid position for withByte.
size_t offsetOf(const Bytes& bytes, std::string_view text) {
    return size_t(std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) - bytes.begin());
}

// Takes the bytes by value, so the caller's archive stays intact and can be damaged again for the
// next case.
Bytes withByte(Bytes bytes, size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// The trailer's object count sits 24 bytes from the end.
Bytes withObjectCount(Bytes bytes, std::uint64_t count) {
    Bytes field;
    putBigEndian(field, count, 8);
    // Overwrites the eight bytes in place; the length and the rest of the trailer stay as they
    // were.
    std::ranges::copy(field, bytes.end() - 24);
    return bytes;
}

TEST(KeyedUnarchiver, HostileBytesGiveNoValue) {
    const auto valid = *KeyedArchiver::archive(ArchiveValue::list({camera("cam-17")}));
    // A function and not a single node, because each archive takes over and frees the nodes it is
    // built from.
    const auto list = [] { return classNamed("NSMutableArray"); };
    // The hand-built archives mostly follow one order: \"$null\" at 0, the tested object at 1, its
    // class at 2 and anything further at 3. The huge counts test arithmetic as well as bounds:
    // 2^63 UTF-16 units take 2^64 bytes, which wraps to 0 in 64 bits.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"magic only", platform::bytesOf("bplist00")},
        {"wrong magic", withByte(valid, 7, '1')},
        {"truncated", Bytes(valid.begin(), valid.end() - 1)},
        {"ASCII text with a byte above 0x7F", withByte(valid, offsetOf(valid, "cam-17"), 0xDE)},
        {"ASCII key with a byte above 0x7F", withByte(valid, offsetOf(valid, "kCodingroadName"), 0xDE)},
        {"NUL inside a key", withByte(valid, offsetOf(valid, "kCodingroadName") + 3, 0)},
        {"NUL inside a text", withByte(valid, offsetOf(valid, "cam-17") + 3, 0)},
        {"text instead of a property list", platform::bytesOf("{\"root\": 1}")},
        {"arrays nested a hundred thousand deep", rawBinaryPlist(chain(100000, 1))},
        {"arrays sharing their items a thousand times ten levels deep", rawBinaryPlist(chain(10, 1000))},
        {"array containing itself", rawBinaryPlist({{0}})},
        {"reference past the last object", rawBinaryPlist({{1}})},
        {"array claiming 2^60 items", claimingCount(0xAF, std::uint64_t{1} << 60)},
        {"dictionary claiming 2^60 entries", claimingCount(0xDF, std::uint64_t{1} << 60)},
        {"data claiming 2^60 bytes", claimingCount(0x4F, std::uint64_t{1} << 60)},
        {"UTF-16 text claiming 2^63 units, twice that in bytes", claimingCount(0x6F, std::uint64_t{1} << 63)},
        {"trailer claiming 2^60 objects", withObjectCount(valid, std::uint64_t{1} << 60)},
        {"root out of range", keyedArchive({text("$null")}, 5)},
        {"$top missing",
         binary(dict({{"$archiver", text("NSKeyedArchiver")}, {"$objects", array({text("$null")})}}))},
        {"$objects not an array", binary(dict({{"$archiver", text("NSKeyedArchiver")},
                                               {"$top", dict({{"root", uid(1)}})},
                                               {"$objects", text("x")}}))},
        {"another archiver", binary(dict({{"$archiver", text("Other")},
                                          {"$top", dict({{"root", uid(1)}})},
                                          {"$objects", array({text("$null"), text("a")})}}))},
        {"NS.objects not an array",
         keyedArchive({text("$null"), dict({{"$class", uid(2)}, {"NS.objects", text("x")}}), list()})},
        {"item out of range",
         keyedArchive({text("$null"), dict({{"$class", uid(2)}, {"NS.objects", array({uid(9)})}}), list()})},
        {"list containing itself",
         keyedArchive({text("$null"), dict({{"$class", uid(2)}, {"NS.objects", array({uid(1)})}}), list()})},
        {"class not a reference", keyedArchive({text("$null"), dict({{"$class", text("NSMutableArray")},
                                                                     {"NS.objects", array({})}})})},
        {"class without a name",
         keyedArchive({text("$null"), dict({{"$class", uid(2)}, {"NS.objects", array({})}}), dict({})})},
        {"unknown class",
         keyedArchive({text("$null"), dict({{"$class", uid(2)}}), classNamed("NoSuchEntity")})},
        {"object whose field is itself",
         keyedArchive(
             {text("$null"), dict({{"$class", uid(2)}, {"kCodingStart", uid(1)}}), classNamed("TestRoute")})},
        {"dictionary key not text",
         keyedArchive(
             {text("$null"),
              dict({{"$class", uid(2)}, {"NS.keys", array({uid(3)})}, {"NS.objects", array({uid(3)})}}),
              classNamed("NSDictionary"), integer(1)})},
        {"dictionary counts differ",
         keyedArchive({text("$null"),
                       dict({{"$class", uid(2)}, {"NS.keys", array({uid(3)})}, {"NS.objects", array({})}}),
                       classNamed("NSDictionary"), text("k")})},
        {"date without a time",
         keyedArchive({text("$null"), dict({{"$class", uid(2)}}), classNamed("NSDate")})},
        {"date whose time is text",
         keyedArchive({text("$null"), dict({{"$class", uid(2)}, {"NS.time", text("2014-03-09")}}),
                       classNamed("NSDate")})},
        {"image without PNG data",
         keyedArchive({text("$null"), dict({{"$class", uid(2)}, {"PNGRepresentation", uid(3)}}),
                       classNamed("UIImage"), text("png")})},
        {"inline array in place of a value",
         keyedArchive(
             {text("$null"), dict({{"$class", uid(2)}, {"NS.objects", array({array({})})}}), list()})},
        {"lists nested past the limit", listsNestedThisDeep(platform::kMaxArchiveNesting + 1)},
    };
    // These must decode, or the cases below could pass for the wrong reason. They show that the
    // archive being damaged is good, that the hand-built layout is accepted, and that lists at
    // exactly the nesting limit are still read.
    ASSERT_TRUE(KeyedUnarchiver::unarchive(valid));
    ASSERT_TRUE(KeyedUnarchiver::unarchive(keyedArchive(
        {text("$null"), dict({{"$class", uid(2)}, {"NS.objects", array({uid(3)})}}), list(), text("a")})));
    ASSERT_TRUE(KeyedUnarchiver::unarchive(listsNestedThisDeep(platform::kMaxArchiveNesting)));
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(KeyedUnarchiver::unarchive(bytes), std::nullopt) << name;
}

TEST(KeyedUnarchiver, SurvivesEveryTruncationAndByteChangeOfAnArchive) {
    // Mixes an object, a dictionary, a date and raw data, so that the changes below hit several
    // kinds of encoding.
    const auto valid = *KeyedArchiver::archive(ArchiveValue::list(
        {camera("1"), ArchiveValue::dictionary({{"when", platform::Date{1e9}}}), Bytes{1, 2}}));
    // Covers each shorter length, from no bytes at all up to one byte missing. The span only views
    // the front of the archive, without copying it.
    for (size_t size = 0; size < valid.size(); ++size) {
        EXPECT_EQ(KeyedUnarchiver::unarchive(std::span(valid).first(size)), std::nullopt) << size;
    }
    for (size_t at = 0; at < valid.size(); ++at) {
        // Each position gets all bits clear, the low four set, the low seven set, and all set. A
        // changed byte may still leave a readable archive, so the result is not compared.
        for (const std::uint8_t replacement : {0x00, 0x0F, 0x7F, 0xFF}) {
            // Any result will do, as long as nothing crashes or trips a sanitizer.
            (void)KeyedUnarchiver::unarchive(withByte(valid, at, replacement));
        }
    }
}

class KeyedArchiveFileTest : public testsupport::AppTest {
protected:
    static constexpr std::size_t kLongEnough = std::size_t{1} << 20;  // longer than any archive here
};

TEST_F(KeyedArchiveFileTest, WritesAndReadsBackAFile) {
    const auto path = home() / "kPersitencePathCCTV2_0.plist";
    ASSERT_TRUE(
        KeyedArchiver::archiveToFile(path, ArchiveValue::list({camera("1"), camera("2")}), kLongEnough));
    const auto decoded = KeyedUnarchiver::unarchiveFile(path, kLongEnough);
    ASSERT_TRUE(decoded && decoded->asList());
    ASSERT_EQ(decoded->asList()->size(), 2u);
    expectSameCamera((*decoded->asList())[1].asObject<TestCamera>(), *camera("2"));
    // A file that does not exist gives no value, like an unreadable one. Writing into a folder
    // that does not exist returns false.
    EXPECT_EQ(KeyedUnarchiver::unarchiveFile(home() / "missing.plist", kLongEnough), std::nullopt);
    EXPECT_FALSE(KeyedArchiver::archiveToFile(home() / "no-such-folder" / "x.plist", "text", kLongEnough));
}

// Each kind of file has the length its readers take: a longer archive is not written, so the file keeps
// what it held, and a longer file is not read at all.
TEST_F(KeyedArchiveFileTest, AnArchiveLongerThanItsReadersTakeIsNeitherWrittenNorRead) {
    const auto path = home() / "text.plist";
    ASSERT_TRUE(KeyedArchiver::archiveToFile(path, "short", kLongEnough));
    // The exact size of the first archive becomes the limit for the next steps, so the longer text
    // is bound to exceed it.
    const auto length = std::filesystem::file_size(path);
    EXPECT_FALSE(KeyedArchiver::archiveToFile(path, "a text too long for the file", length));
    // Shows two things: the refused write left \"short\" in place, and a file exactly as long as
    // the limit is still read. One byte less and it is not.
    EXPECT_EQ(KeyedUnarchiver::unarchiveFile(path, length), ArchiveValue("short"));
    EXPECT_EQ(KeyedUnarchiver::unarchiveFile(path, length - 1), std::nullopt);
}

TEST_F(KeyedArchiveFileTest, DamagedFilesGiveNoValueAndStayInPlaceUnchanged) {
    const auto valid = *KeyedArchiver::archive("kMarkMapTipNotShow");
    const std::pair<const char*, Bytes> damaged[] = {
        {"truncated.plist", Bytes(valid.begin(), valid.begin() + valid.size() / 2)},
        {"garbage.plist", platform::bytesOf("not an archive at all")},
        {"empty.plist", {}},
    };
    for (const auto& [name, bytes] : damaged) {
        const auto path = home() / name;
        ASSERT_TRUE(platform::writeFileAtomically(path, bytes));
        EXPECT_EQ(KeyedUnarchiver::unarchiveFile(path, kLongEnough), std::nullopt) << name;
        // Reading must not delete, rename or rewrite a file it cannot decode, so the bytes on disk
        // are compared with those put there.
        EXPECT_EQ(testsupport::readTestFile(path), bytes) << name;
    }
}

}  // namespace
