/*
 * Pairs a data file's name with its version text and archives the two through one key table, used
 * for both writing and reading.
 */
#include "model/EtyVerson.h"

#include "model/RecordArchiving.h"

namespace {

// Changing a key here cuts off the versions already stored under the old one.
constexpr ArchivedText<EtyVerson> kEtyVersonArchivedTexts[] = {
    {"kCodingFileName", &EtyVerson::fileName},
    {"kCodingVerson", &EtyVerson::currentVerson},
};

}  // namespace

// Both arguments have the same type, so the file name must come first; either may be absent.
std::shared_ptr<EtyVerson> EtyVerson::createNewWithFileName(std::optional<std::string> fileName,
                                                            std::optional<std::string> verson) {
    auto version = std::make_shared<EtyVerson>();
    version->fileName = std::move(fileName);
    version->currentVerson = std::move(verson);
    return version;
}

void EtyVerson::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts(coder, *this, kEtyVersonArchivedTexts);
}

void EtyVerson::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts(coder, *this, kEtyVersonArchivedTexts);
}

void EtyVerson::registerArchiveClass() {
    platform::Archivable::registerClass("EtyVerson", [] { return std::make_shared<EtyVerson>(); });
}
