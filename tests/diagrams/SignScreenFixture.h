#pragma once
#include "model/EtyVMS.h"
#include "model/EtyVMSRoad.h"
#include "tests/cameras/CameraScreenTest.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "tools/sample-server/CitySigns.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The sign and diagram screens against the sample city, on the camera screens' fixture: which board
// and gallery pictures were asked for, and the pop-up pager lying over a screen.
class SignScreenTest : public CameraScreenTest {
protected:
    using Strings = std::vector<std::string>;

    // The ids in the picture paths asked for under `prefix` ("/pictures/board-3011-...png"), sorted:
    // a page's pictures are asked for side by side, in no set order.
    static Strings pictureRequests(const std::string& prefix) {
        Strings ids;
        for (const auto& request : server().requests())
            if (request.path.starts_with(prefix))
                ids.push_back(request.path.substr(prefix.size(),
                                                  request.path.find('-', prefix.size()) - prefix.size()));
        std::ranges::sort(ids);
        return ids;
    }
    static Strings boardRequests() { return pictureRequests("/pictures/board-"); }
    static Strings galleryRequests() { return pictureRequests("/pictures/gallery-"); }
    // The sorted ids of a run of signs.
    static Strings idsOf(const EtyVMSList& signs, size_t from, size_t to) {
        Strings ids;
        for (size_t i = from; i < to && i < signs.size(); ++i) ids.push_back(signs[i]->poiid.value_or(""));
        std::ranges::sort(ids);
        return ids;
    }

    template <class Pop>
    static std::shared_ptr<Pop> popOver(const platform::View& host) {
        for (const auto& child : host.subviews())
            if (auto pop = std::dynamic_pointer_cast<Pop>(child)) return pop;
        return nullptr;
    }

    // The signs of a road of the city, as the data facade gives them.
    static EtyVMSList signsOfRoad(const std::string& roadName) {
        auto road = std::make_shared<EtyVMSRoad>();
        road->roadname = roadName;
        return fetchList<EtyVMS>(
            [&](ListCallbacks<EtyVMS> callbacks) { GlobalDatas::getVMSByRoad(road, callbacks); });
    }
    // The first road of the city with exactly `count` signs (the failing one left out).
    static std::string roadWithSigns(size_t count) {
        for (const auto& road : sampleserver::cityMap().roads) {
            size_t signs = 0;
            bool failing = false;
            for (const auto& sign : sampleserver::citySigns()) {
                if (sign.road->name != road.name) continue;
                ++signs;
                failing = failing || sign.pictureFails;
            }
            if (signs == count && !failing) return road.name;
        }
        return {};
    }
    static std::string roadWithFailingPicture() {
        for (const auto& sign : sampleserver::citySigns())
            if (sign.pictureFails) return sign.road->name;
        return {};
    }
    // Every road's signs answer as one sign named after the road; the first road's answer is held.
    static std::shared_ptr<HeldAnswers> holdTheFirstRoadsSigns() {
        return HeldAnswers::hold(
            server(), "poi/fetchBoardByRoad",
            [](const sampleserver::Request& request) {
                const std::string road = request.field("roadname").value_or("");
                return sampleserver::Answer::ok(platform::Json::array({platform::Json::object(
                    {{"poiid", "id-" + road}, {"poiname", road + "情报板"}, {"roadname", road}})}));
            },
            [first = sampleserver::cityMap().roads.front().name](const sampleserver::Request& request) {
                return request.field("roadname") == first;
            });
    }
    void tapView(const platform::View& view) {
        host->tap(centreOnScreen(view));
        host->settle();
    }
};

}  // namespace testsupport
