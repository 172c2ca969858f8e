// The model's favourites: the three lists and the local half of their server synchronisation.
#include "model/EtyModal.h"

// The caller's pointer is moved on, so the list receives the record itself and not a copy made
// here.
void EtyModal::addFavicctv(std::shared_ptr<EtyCCTV> camera) {
    sharedModal().faviCCTV_.add(std::move(camera));
}

std::shared_ptr<EtyCCTV> EtyModal::findFaviCCTV(const std::optional<std::string>& cctvID) {
    return sharedModal().faviCCTV_.find(cctvID);
}

void EtyModal::removeFavicctv(const EtyCCTV& camera) {
    sharedModal().faviCCTV_.remove(camera);
}

// Only the id goes into the test, so another record with the same cctvID gets the same answer,
// whatever its other fields hold.
bool EtyModal::checkIsInFavi(const EtyCCTV& camera) {
    return sharedModal().faviCCTV_.contains(camera.cctvID);
}

// Looks at the camera list alone; favourite diagrams or signs do not make it true.
bool EtyModal::checkIsNotEmptyInFavi() {
    return !sharedModal().faviCCTV_.isEmpty();
}

void EtyModal::addFaviSimPic(std::shared_ptr<EtySimplyPic> diagram) {
    sharedModal().faviSimPic_.add(std::move(diagram));
}

std::shared_ptr<EtySimplyPic> EtyModal::findFaviSimPic(const std::optional<std::string>& picID) {
    return sharedModal().faviSimPic_.find(picID);
}

void EtyModal::removeFaviSimPic(const EtySimplyPic& diagram) {
    sharedModal().faviSimPic_.remove(diagram);
}

// Takes the bare id, so a caller needs no diagram record to ask.
bool EtyModal::checkIsInFaviImgId(const std::optional<std::string>& picID) {
    return sharedModal().faviSimPic_.contains(picID);
}

void EtyModal::addFaviVMS(std::shared_ptr<EtyVMS> sign) {
    sharedModal().faviVMS_.add(std::move(sign));
}

std::shared_ptr<EtyVMS> EtyModal::findFaviVMS(const std::optional<std::string>& poiid) {
    return sharedModal().faviVMS_.find(poiid);
}

void EtyModal::removeFaviVMS(const EtyVMS& sign) {
    sharedModal().faviVMS_.remove(sign);
}

// Goes by poiid, the same key findFaviVMS takes, while removeFaviVMS hands over the whole sign.
bool EtyModal::checkIsInFaviVMS(const EtyVMS& sign) {
    return sharedModal().faviVMS_.contains(sign.poiid);
}
