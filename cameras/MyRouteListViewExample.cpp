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
    {"解放大道", "解放大道电视塔", "20301"},   {"解放大道", "解放大道大剧院", "20302"},
    {"解放大道", "解放大道体育馆", "20303"},   {"解放大道", "解放大道文化路口", "20304"},
    {"解放大道", "解放大道会展中心", "20305"}, {"解放大道", "解放大道农贸市场", "20306"},
    {"解放大道", "解放大道汽车总站", "20307"},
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
