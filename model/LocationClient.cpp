/*
 * Gives each client a fresh id and withdraws it on destruction.
 */
#include "model/LocationClient.h"

#include "model/QRV_LocationManager.h"

LocationClient::LocationClient() {
    static std::uint64_t lastId = 0;
    id_ = ++lastId;
}

LocationClient::~LocationClient() {
    QRV_LocationManager::forgetClient(id_);
}
