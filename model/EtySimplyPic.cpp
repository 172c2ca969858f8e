/*
 * Builds picture records and moves their texts to and from a keyed archive. One table pairs an
 * archive key with a member, and both encoding and decoding walk it, so a text is restored from
 * the key it was saved under. The registered factory hands out an empty record for decoding to
 * fill.
 */
#include "model/EtySimplyPic.h"

#include "model/RecordArchiving.h"

namespace {

// The keys are the stored format: renaming one leaves the text in existing archives unread.
constexpr ArchivedText<EtySimplyPic> kEtySimplyPicArchivedTexts[] = {
    {"kCodingSimPicName", &EtySimplyPic::picName},
    {"kCodingSimPicID", &EtySimplyPic::picID},
    {"kCodingSimPicUrl", &EtySimplyPic::picUrl},
    {"kCodingSimPicSmallUrl", &EtySimplyPic::picSmallUrl},
    {"kCodingSimPicLocalImgName", &EtySimplyPic::picLocalImgName},
};

}  // namespace

// The local image name is no argument here and stays absent until someone sets it.
std::shared_ptr<EtySimplyPic> EtySimplyPic::createNew(std::optional<std::string> picName,
                                                      std::optional<std::string> picID,
                                                      std::optional<std::string> picUrl,
                                                      std::optional<std::string> picSmallUrl) {
    auto pic = std::make_shared<EtySimplyPic>();
    pic->picName = std::move(picName);
    pic->picID = std::move(picID);
    pic->picUrl = std::move(picUrl);
    pic->picSmallUrl = std::move(picSmallUrl);
    return pic;
}

void EtySimplyPic::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts(coder, *this, kEtySimplyPicArchivedTexts);
}

void EtySimplyPic::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts(coder, *this, kEtySimplyPicArchivedTexts);
}

void EtySimplyPic::registerArchiveClass() {
    // This name has to stay equal to what className() returns.
    platform::Archivable::registerClass("EtySimplyPic", [] { return std::make_shared<EtySimplyPic>(); });
}
