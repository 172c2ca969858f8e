/*
 * Archives a whole diagram: its texts through a key table, its two pictures and its list of link
 * markers through helpers of their own. Decoding mirrors encoding key by key.
 */
#include "model/EtyLocalRenderSimPic.h"

#include "model/RecordArchiving.h"

namespace {

constexpr ArchivedText<EtyLocalRenderSimPic> kEtyLocalRenderSimPicArchivedTexts[] = {
    {"kCodingPicID", &EtyLocalRenderSimPic::picID},
    {"kCodingPicName", &EtyLocalRenderSimPic::picName},
    {"kCodingPicUrl", &EtyLocalRenderSimPic::url},
};
// These three fields are not texts, so they stay outside the table and must be added by hand to
// both methods below.
constexpr std::string_view kSourceImgKey = "kCodingSourceImg";
constexpr std::string_view kPreImgKey = "kCodingPreImg";
constexpr std::string_view kLinksKey = "kCodingPicLinks";

}  // namespace

void EtyLocalRenderSimPic::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts(coder, *this, kEtyLocalRenderSimPicArchivedTexts);
    encodeImage(coder, kSourceImgKey, sourceImg);
    encodeImage(coder, kPreImgKey, preImg);
    encodeRecordList(coder, kLinksKey, links);
}

void EtyLocalRenderSimPic::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts(coder, *this, kEtyLocalRenderSimPicArchivedTexts);
    sourceImg = decodeImage(coder, kSourceImgKey);
    preImg = decodeImage(coder, kPreImgKey);
    // The list holds EtyLocalRenderLink records, so that class has to be registered as well as
    // this one before a diagram is read; registerArchivableRecords() does both.
    links = decodeRecordList<EtyLocalRenderLink>(coder, kLinksKey);
}

void EtyLocalRenderSimPic::registerArchiveClass() {
    platform::Archivable::registerClass("EtyLocalRenderSimPic",
                                        [] { return std::make_shared<EtyLocalRenderSimPic>(); });
}
