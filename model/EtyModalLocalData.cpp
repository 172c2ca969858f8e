// The model's file-backed fields that are not plain data lists: the intro picture and the map tip.
#include "model/EtyModal.h"

std::shared_ptr<platform::Image> EtyModal::introImage() {
    // A loaded picture is returned without touching the file. With no file the result is null and
    // nothing is remembered, so a later call looks again.
    if (introImage_ || !PersisctencesData::exists(kIntroImageFileName)) return introImage_;
    const auto root = PersisctencesData::getObj(kIntroImageFileName);
    const platform::ArchivedImage* archived = root ? root->asImage() : nullptr;
    introImage_ = archived ? platform::Image::fromArchived(*archived) : nullptr;
    // Reached both when the stored root is no image and when the image yields no picture.
    if (!introImage_) PersisctencesData::setAside(kIntroImageFileName);
    return introImage_;
}

std::string EtyModal::currentMarkMapTipString() {
    if (currentMarkMapTipString_) return *currentMarkMapTipString_;
    const auto stored = PersisctencesData::getObj(kMapTipFileName);
    if (const std::string* text = stored ? stored->asText() : nullptr) {
        currentMarkMapTipString_ = *text;
    } else {
        // Has to come before the write, which uses the same file name; the test skips it when
        // there was no file at all.
        if (PersisctencesData::exists(kMapTipFileName)) PersisctencesData::setAside(kMapTipFileName);
        PersisctencesData::write(platform::ArchiveValue(kMarkMapTipNotShow), kMapTipFileName);
        currentMarkMapTipString_ = kMarkMapTipNotShow;
    }
    return *currentMarkMapTipString_;
}

void EtyModal::setCurrentMarkMapTipString(const std::string& text) {
    // An unset field equals no text, so a first call writes even if the file already holds this
    // text.
    if (currentMarkMapTipString_ == text) return;
    PersisctencesData::write(platform::ArchiveValue(text), kMapTipFileName);
    currentMarkMapTipString_ = text;
}
