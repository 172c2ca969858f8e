/*
 * Puts the whole city on one server by calling each module's register function in turn. The
 * modules are handed nothing but the server, which keeps one handler per path. When two modules
 * name the same path, the one called later therefore takes it, and moving a line here can change
 * who answers.
 */
#include "tools/sample-server/SampleCity.h"

#include "tools/sample-server/CameraHandlers.h"
#include "tools/sample-server/DeviceHandlers.h"
#include "tools/sample-server/DiagramHandlers.h"
#include "tools/sample-server/FavouriteHandlers.h"
#include "tools/sample-server/HomePageHandlers.h"
#include "tools/sample-server/MapTileHandlers.h"
#include "tools/sample-server/MessageHandlers.h"
#include "tools/sample-server/NearbyHandlers.h"
#include "tools/sample-server/NewsHandlers.h"
#include "tools/sample-server/PushOrderHandlers.h"
#include "tools/sample-server/ReportHandlers.h"
#include "tools/sample-server/RouteHandlers.h"
#include "tools/sample-server/ServicePlaceHandlers.h"
#include "tools/sample-server/SignHandlers.h"
#include "tools/sample-server/VersionHandlers.h"
#include "tools/sample-server/VoiceVideoHandlers.h"
#include "tools/sample-server/WebSiteHandlers.h"
#include "tools/sample-server/WeiboHandlers.h"

namespace sampleserver {

void registerSampleCity(SampleServer& server) {
    registerDeviceHandlers(server);
    registerFavouriteHandlers(server);
    registerMessageHandlers(server);
    registerNewsHandlers(server);
    registerHomePageHandlers(server);
    registerReportHandlers(server);
    registerPushOrderHandlers(server);
    registerServicePlaceHandlers(server);
    registerCameraHandlers(server);
    registerNearbyHandlers(server);
    // On a second call this replaces the earlier route handlers with ones on a new store, so the
    // routes devices had added are gone.
    registerRouteHandlers(server);
    registerVoiceVideoHandlers(server);
    registerVersionHandlers(server);
    registerDiagramHandlers(server);
    registerSignHandlers(server);
    registerMapTileHandlers(server);
    registerWebSiteHandlers(server);
    registerWeiboHandlers(server);
}

}  // namespace sampleserver
