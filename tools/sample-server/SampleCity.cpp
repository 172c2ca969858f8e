#include "tools/sample-server/SampleCity.h"

#include "tools/sample-server/DeviceHandlers.h"
#include "tools/sample-server/FavouriteHandlers.h"

namespace sampleserver {

void registerSampleCity(SampleServer& server) {
    registerDeviceHandlers(server);
    registerFavouriteHandlers(server);
}

}  // namespace sampleserver
