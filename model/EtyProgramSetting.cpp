/*
 * Writes the intro picture to a keyed archive and reads it back under the same key, and registers
 * a factory that makes a setting without a picture under the class name.
 */
#include "model/EtyProgramSetting.h"

#include "model/RecordArchiving.h"

namespace {

constexpr std::string_view kIntroImageKey = "kCodingIntroImage";

}  // namespace

void EtyProgramSetting::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeImage(coder, kIntroImageKey, introImage);
}

void EtyProgramSetting::initWithCoder(const platform::KeyedDecoder& coder) {
    introImage = decodeImage(coder, kIntroImageKey);
}

void EtyProgramSetting::registerArchiveClass() {
    platform::Archivable::registerClass("EtyProgramSetting",
                                        [] { return std::make_shared<EtyProgramSetting>(); });
}
