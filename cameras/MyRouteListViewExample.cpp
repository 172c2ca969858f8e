// The example route built on the device: seven fixed cameras of the city along 解放大道, each asked
// for its newest snapshot in turn before the route is handed over.
#include "api/GlobalDatas.h"
#include "cameras/MyRouteListView.h"
#include "model/EtyCCTV.h"

namespace {

struct ExampleCamera {
    const char* roadName;
    const char* cctvName;
    const char* cctvID;
};

const ExampleCamera kExampleCameras[] = {
    {"解放大道", "解放大道环城北路口", "20501"}, {"解放大道", "解放大道体育馆", "20502"},
    {"解放大道", "解放大道人民路口", "20503"},   {"解放大道", "解放大道图书馆", "20504"},
    {"解放大道", "解放大道中山路口", "20505"},   {"解放大道", "解放大道人民医院", "20506"},
    {"解放大道", "解放大道环城南路口", "20507"},
};

constexpr const char* kExampleRouteName = "示例路线：解放大道";
constexpr const char* kExampleRouteID = "-1";

// Asks for the snapshot of camera `index` and, once it came, of the next; after the last, the route.
void askFrom(size_t index, std::shared_ptr<EtyMyRoute> route,
             std::function<void(std::shared_ptr<EtyMyRoute>)> completion) {
    const EtyCCTVList& cameras = *route->myRouteCCTVEtys;
    if (index == cameras.size()) {
        completion(std::move(route));
        return;
    }
    MyRouteListView::getCCTV(cameras[index], [index, route, completion]() mutable {
        askFrom(index + 1, std::move(route), std::move(completion));
    });
}

}  // namespace

void MyRouteListView::createExampleEtyMyRouteWithCompletionAction(
    std::function<void(std::shared_ptr<EtyMyRoute>)> completion) {
    auto route = EtyMyRoute::createNew(kExampleRouteName, kExampleRouteID);
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>();
    int seq = 0;
    for (const ExampleCamera& camera : kExampleCameras) {
        route->myRouteCCTVEtys->push_back(EtyCCTV::createNew(camera.roadName, camera.cctvName, camera.cctvID,
                                                             std::nullopt, std::nullopt, std::nullopt,
                                                             std::nullopt, std::to_string(++seq)));
    }
    askFrom(0, std::move(route), std::move(completion));
}

// The answer's "imagepathfull" becomes the camera's picture; a failed request ends the chain.
void MyRouteListView::getCCTV(const std::shared_ptr<EtyCCTV>& camera, std::function<void()> completion) {
    GlobalDatas::getCCTVByCCTV(camera, {.completed = [camera, completion](platform::Json record) {
                                   if (const std::string* url = record["imagepathfull"].asString())
                                       camera->cctvURL = *url;
                                   if (completion) completion();
                               }});
}
