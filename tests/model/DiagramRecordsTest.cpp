/*
 * Checks how diagrams, gallery pictures, link markers, camera spots and version records pass
 * through a keyed archive on disk. Tables pair text fields with their archive keys and feed one
 * shared check, while round trips cover whole objects with pictures and links. Raw records built
 * by hand stand for files with missing, mistyped or oversized entries, where the damaged part has
 * to be dropped and the rest still read. The archive classes are registered before each of the
 * archive tests, and those tests write to a single file under the test's home.
 */
#include "model/EtyLocalRenderLink.h"
#include "model/EtyLocalRenderSimPic.h"
#include "model/EtySimPicRoadRelation.h"
#include "model/EtySimplyPic.h"
#include "model/EtyVerson.h"
#include "platform/core/Bytes.h"
#include "tests/model/RecordArchiveTesting.h"
#include "tests/support/AppTestFixture.h"

#include <cstdint>
#include <limits>

#include <png.h>

using namespace recordtesting;
using platform::ArchiveValue;

namespace {

class DiagramRecords : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Registered for each test, so that the class names in an archive lead back to these types
        // whichever test runs first or alone.
        EtySimplyPic::registerArchiveClass();
        EtyLocalRenderSimPic::registerArchiveClass();
        EtyLocalRenderLink::registerArchiveClass();
        EtySimPicRoadRelation::registerArchiveClass();
        EtyVerson::registerArchiveClass();
    }
    // Used again by successive archives within a test, so each is read back before the next is
    // written.
    std::filesystem::path file() const { return home() / "records.plist"; }
};

// The keys are part of the file format. Renaming one would leave texts saved under the old key
// unread, so a failure here means that existing files are affected.
const TextKey<EtySimplyPic> kGalleryDiagramTexts[] = {
    {&EtySimplyPic::picName, "kCodingSimPicName"},
    {&EtySimplyPic::picID, "kCodingSimPicID"},
    {&EtySimplyPic::picUrl, "kCodingSimPicUrl"},
    {&EtySimplyPic::picSmallUrl, "kCodingSimPicSmallUrl"},
    {&EtySimplyPic::picLocalImgName, "kCodingSimPicLocalImgName"},
};

// The prefix differs from the gallery diagram's: kCodingPicID here, kCodingSimPicID there. pictime
// is listed with a null key, as the one text here that has no key in the archive.
const TextKey<EtyLocalRenderSimPic> kLocalDiagramTexts[] = {
    {&EtyLocalRenderSimPic::picName, "kCodingPicName"},
    {&EtyLocalRenderSimPic::picID, "kCodingPicID"},
    {&EtyLocalRenderSimPic::url, "kCodingPicUrl"},
    {&EtyLocalRenderSimPic::pictime, nullptr},
};

// The traffic state is missing from this table because it is a number;
// ALinkKeepsItsTrafficStateThroughArchiving covers it.
const TextKey<EtyLocalRenderLink> kLinkTexts[] = {
    {&EtyLocalRenderLink::linkID, "kCodinglinkID"},
    {&EtyLocalRenderLink::coorX, "kCodingcoorX"},
    {&EtyLocalRenderLink::coorY, "kCodingcoorY"},
    {&EtyLocalRenderLink::mapid, "kCodingmapid"},
};

// The camera spot's keys are the ramp's: the diagram id under a name key, the road under an id key.
const TextKey<EtySimPicRoadRelation> kCameraSpotTexts[] = {
    {&EtySimPicRoadRelation::imageid, "kCodingName"},
    {&EtySimPicRoadRelation::roadname, "kCodingPoiID"},
    {&EtySimPicRoadRelation::x, "kCodingX"},
    {&EtySimPicRoadRelation::y, "kCodingY"},
};

const TextKey<EtyVerson> kVersionTexts[] = {
    {&EtyVerson::fileName, "kCodingFileName"},
    {&EtyVerson::currentVerson, "kCodingVerson"},
};

// Sets just the id and the state; the coordinates and mapid keep their defaults.
std::shared_ptr<EtyLocalRenderLink> link(const std::string& id, std::int32_t state) {
    auto marker = std::make_shared<EtyLocalRenderLink>();
    marker->linkID = id;
    marker->statisType = state;
    return marker;
}

// A small picture whose pixels differ, so a swapped or re-encoded picture shows.
std::shared_ptr<platform::Image> picture(std::uint32_t seed) {
    // Seed 0x10 gives 0xff000010 and 0xff001000. The seed sits in a different byte of each pixel,
    // so swapped pixels or mixed-up channels change the result.
    return platform::Image::fromPixels(2, 1, {0xff000000u | seed, 0xff000000u | (seed << 8)});
}

// libpng hands its output over in pieces, so each is appended. The io pointer is the Bytes object
// given to png_set_write_fn, which must outlive the write struct.
void appendPngBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<platform::Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// About 8 KB of PNG claiming an 8192 x 8192 bitmap, a quarter gigabyte once decoded: one bit per
// pixel and every row blank, which deflate squeezes a thousandfold.
platform::Bytes pngClaimingAHugeBitmap() {
    // Decoded at four bytes a pixel this is 8192 x 8192 x 4 = 268,435,456 bytes.
    constexpr int kSide = 8192;
    platform::Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendPngBytes, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, kSide, kSide, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One bit per pixel makes a row 8192 / 8 = 1024 bytes. The same row is written 8192 times,
    // about 8 MB before compression.
    const platform::Bytes blankRow(kSide / 8, 0);
    for (int y = 0; y < kSide; ++y) png_write_row(png, blankRow.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A missing value, or one that is not a list, gives an empty vector, which the callers' size check
// reports. Items are not filtered, so callers have to test each pointer before using it.
std::vector<std::shared_ptr<EtyLocalRenderSimPic>> diagramsIn(const std::optional<ArchiveValue>& list) {
    std::vector<std::shared_ptr<EtyLocalRenderSimPic>> diagrams;
    if (const auto items = list ? list->asList() : nullptr) {
        for (const auto& item : *items) diagrams.push_back(item.asObject<EtyLocalRenderSimPic>());
    }
    return diagrams;
}

}  // namespace

TEST_F(DiagramRecords, KeepExactlyTheirArchivedTextsUnderTheirKeys) {
    expectTextsArchivedUnderKeys<EtySimplyPic>(file(), "EtySimplyPic", kGalleryDiagramTexts);
    expectTextsArchivedUnderKeys<EtyLocalRenderSimPic>(file(), "EtyLocalRenderSimPic", kLocalDiagramTexts);
    expectTextsArchivedUnderKeys<EtyLocalRenderLink>(file(), "EtyLocalRenderLink", kLinkTexts);
    expectTextsArchivedUnderKeys<EtySimPicRoadRelation>(file(), "EtySimPicRoadRelation", kCameraSpotTexts);
    expectTextsArchivedUnderKeys<EtyVerson>(file(), "EtyVerson", kVersionTexts);
}

TEST_F(DiagramRecords, ALocalDiagramComesBackWithBothPicturesAndItsLinksInOrder) {
    auto diagram = std::make_shared<EtyLocalRenderSimPic>();
    diagram->picID = "3";
    diagram->sourceImg = picture(0x10);
    diagram->preImg = picture(0x20);
    // L2 stands before L1 so that a list sorted by id on the way would be noticed. The negative
    // state must keep its sign too.
    diagram->links =
        std::make_shared<EtyLocalRenderLinkList>(EtyLocalRenderLinkList{link("L2", 2), link("L1", -1)});

    const auto back = roundTrip(file(), diagram);
    // Stops the test here if any part is missing, since the lines below dereference all of them.
    ASSERT_TRUE(back && back->sourceImg && back->preImg && back->links);
    EXPECT_EQ(back->sourceImg->pixels(), diagram->sourceImg->pixels());
    EXPECT_EQ(back->preImg->pixels(), diagram->preImg->pixels());
    ASSERT_EQ(back->links->size(), 2u);
    EXPECT_EQ((*back->links)[0]->linkID, "L2");
    EXPECT_EQ((*back->links)[0]->statisType, 2);
    EXPECT_EQ((*back->links)[1]->linkID, "L1");
    EXPECT_EQ((*back->links)[1]->statisType, -1);
}

TEST_F(DiagramRecords, ALocalDiagramWithoutPicturesOrLinksComesBackWithout) {
    auto diagram = std::make_shared<EtyLocalRenderSimPic>();
    diagram->picID = "3";
    const auto back = roundTrip(file(), diagram);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->sourceImg);
    EXPECT_FALSE(back->preImg);
    // Absent links stay a null pointer and do not turn into an empty list, so readers have to
    // check before iterating.
    EXPECT_FALSE(back->links);
}

TEST_F(DiagramRecords, ADamagedPictureIsDroppedAndTheRestOfTheDiagramRead) {
    // Two kinds of damage: the source is an image object whose bytes are no PNG, the preview is a
    // plain text where an image belongs. The link list also mixes a marker with a number.
    const platform::Bytes notPng{'n', 'o', 't', ' ', 'p', 'n', 'g'};
    const auto diagram = readRaw<EtyLocalRenderSimPic>(
        file(), "EtyLocalRenderSimPic",
        {{"kCodingPicID", "3"},
         {"kCodingSourceImg", ArchiveValue(platform::ArchivedImage{notPng})},
         {"kCodingPreImg", ArchiveValue("a text, not a picture")},
         {"kCodingPicLinks",
          ArchiveValue::list({ArchiveValue(link("L1", 1)), ArchiveValue(std::int64_t{7})})}});
    ASSERT_TRUE(diagram && diagram->links);
    EXPECT_EQ(diagram->picID, "3");
    EXPECT_FALSE(diagram->sourceImg);
    EXPECT_FALSE(diagram->preImg);
    // The number 7 is left out instead of becoming a null entry, so the list shrinks from two
    // items to one.
    ASSERT_EQ(diagram->links->size(), 1u);
    EXPECT_EQ(diagram->links->front()->linkID, "L1");
}

TEST_F(DiagramRecords, AFullDiagramListReadsBackWithEveryPicture) {
    // 30 diagrams with a 1500 x 1000 source and preview each; a blank picture is the most
    // compressed one we write, so it asks the most pixels of each byte of the file.
    const auto blank = platform::Image::blank(1500, 1000);
    // Counterpart of the huge bitmap test below: whatever limit turns those pictures away must
    // still let this list through. At four bytes a pixel its 60 pictures come to 1500 x 1000 x 4 x
    // 60 = 360,000,000 bytes.
    platform::ArchiveList list;
    for (int i = 0; i < 30; ++i) {
        auto diagram = std::make_shared<EtyLocalRenderSimPic>();
        diagram->sourceImg = blank;
        diagram->preImg = blank;
        list.emplace_back(diagram);
    }
    const auto diagrams = diagramsIn(throughFile(file(), ArchiveValue::list(std::move(list))));
    ASSERT_EQ(diagrams.size(), 30u);
    for (const auto& diagram : diagrams) {
        ASSERT_TRUE(diagram && diagram->sourceImg && diagram->preImg);
        EXPECT_EQ(diagram->sourceImg->width(), 1500);
        EXPECT_EQ(diagram->preImg->height(), 1000);
    }
}

TEST_F(DiagramRecords, PicturesClaimingHugeBitmapsFromAFewKilobytesAreNotDecoded) {
    // One picture object that every diagram refers to twice, as a hostile file can.
    const auto huge = std::make_shared<RawRecord>(
        "UIImage",
        platform::ArchiveDictionary{{"PNGRepresentation", ArchiveValue(pngClaimingAHugeBitmap())}});
    // Four diagrams with two references each make eight uses of the picture. Decoding it for each
    // use would take 8 x 268,435,456 bytes, which is 2 GiB.
    platform::ArchiveList list;
    for (int i = 0; i < 4; ++i) {
        list.emplace_back(std::make_shared<RawRecord>(
            "EtyLocalRenderSimPic",
            platform::ArchiveDictionary{{"kCodingPicID", ArchiveValue(std::to_string(i))},
                                        {"kCodingSourceImg", ArchiveValue(huge)},
                                        {"kCodingPreImg", ArchiveValue(huge)}}));
    }
    const auto diagrams = diagramsIn(throughFile(file(), ArchiveValue::list(std::move(list))));
    ASSERT_EQ(diagrams.size(), 4u);
    for (const auto& diagram : diagrams) {
        ASSERT_TRUE(diagram);
        // The id is still there, so refusing a picture costs the diagram nothing but that picture.
        EXPECT_TRUE(diagram->picID.has_value());
        EXPECT_FALSE(diagram->sourceImg);
        EXPECT_FALSE(diagram->preImg);
    }
}

TEST_F(DiagramRecords, ALinkKeepsItsTrafficStateThroughArchiving) {
    // The negative value and both ends of the 32-bit range would expose a narrower or unsigned
    // type in the archive.
    for (std::int32_t state :
         {-1, 0, 5, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        const auto back = roundTrip(file(), link("L", state));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->statisType, state);
    }
    // A marker without a state entry reads as 0. As 0 is also a state that can be stored, a reader
    // cannot tell the two apart afterwards.
    const auto withoutState =
        readRaw<EtyLocalRenderLink>(file(), "EtyLocalRenderLink", {{"kCodinglinkID", "L"}});
    ASSERT_TRUE(withoutState);
    EXPECT_EQ(withoutState->statisType, 0);
}

// The arguments are all texts, so two swapped ones would still compile; distinct values make the
// mix-up visible. No argument feeds picLocalImgName, which therefore stays absent.
TEST(DiagramConstructors, FillTheirFieldsInArgumentOrder) {
    const auto pic = EtySimplyPic::createNew("name", "id", "full", "small");
    EXPECT_EQ(pic->picName, "name");
    EXPECT_EQ(pic->picID, "id");
    EXPECT_EQ(pic->picUrl, "full");
    EXPECT_EQ(pic->picSmallUrl, "small");
    EXPECT_EQ(pic->picLocalImgName, std::nullopt);

    const auto version = EtyVerson::createNewWithFileName("kPersitencePathCCTV.plist", "12");
    EXPECT_EQ(version->fileName, "kPersitencePathCCTV.plist");
    EXPECT_EQ(version->currentVerson, "12");
}
