/*
 * Drives the map screen's layers through their toggles against the sample server and checks what
 * ends up on the map. The first switch of a layer fetches its list and keeps the resulting
 * annotations in attachAn; later switches take them off the map and put them back. The tests
 * therefore compare the toggle, attachAn and the map's annotations, and install handlers or faults
 * before switching. The last tests hand annotations straight to the map screen to check the view
 * and tap behaviour for each type, and measure where the layer balloon opens.
 */
#include "cameras/CustomMapAnView.h"
#include "cameras/MapCCTVPopView.h"
#include "cameras/MapEventPopView.h"
#include "cameras/MapVMSPopView.h"
#include "cameras/PopKuaiPeiView.h"
#include "cameras/PopupBalloon.h"
#include "model/EtyBanShiJJTC.h"
#include "model/EtyBanShiKuaiPei.h"
#include "model/EtyBanShiZhongDui.h"
#include "model/EtyCCTV.h"
#include "model/EtyEvent.h"
#include "model/EtyUserReport.h"
#include "model/EtyVMS.h"
#include "model/GlobalFunction.h"
#include "platform/services/map/CalloutView.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "tests/cameras/CrowdedMapLayers.h"
#include "tests/cameras/MapScreenFixture.h"
#include "ui/ZelHudView.h"

#include <cmath>

using platform::Coordinate2D;
using platform::Json;
using sampleserver::Answer;
using sampleserver::Fault;

namespace {

// The WGS-84 position a layer's entity carries, read as the server sent it.
std::optional<Coordinate2D> serverPosition(const PoiAnnotation& point) {
    // Positions arrive as text or numbers and are read through getSaveFloat. The results are later
    // compared within 1e-9 degrees, so a parse with different rounding here would already make the
    // comparison fail.
    const auto text = [](const Json& value) { return double(GlobalFunction::getSaveFloat(value)); };
    // The pointer form of any_cast gives null for another held type instead of throwing, which
    // lets the chain try one entity after the other. The match is exact: bringObj must hold a
    // shared_ptr to this very type. A camera has its latitude in y and its longitude in x.
    if (const auto* camera = std::any_cast<std::shared_ptr<EtyCCTV>>(&point.bringObj))
        return Coordinate2D{text(Json((*camera)->y.value_or(""))), text(Json((*camera)->x.value_or("")))};
    if (const auto* sign = std::any_cast<std::shared_ptr<EtyVMS>>(&point.bringObj))
        return Coordinate2D{text(Json((*sign)->latitude.value_or(""))),
                            text(Json((*sign)->longitude.value_or("")))};
    // Events hold their coordinates as numbers rather than text, so a cast is enough; y is the
    // latitude here too.
    if (const auto* event = std::any_cast<std::shared_ptr<EtyEvent>>(&point.bringObj))
        return Coordinate2D{double((*event)->y), double((*event)->x)};
    if (const auto* place = std::any_cast<std::shared_ptr<EtyBanShiKuaiPei>>(&point.bringObj))
        return Coordinate2D{text((*place)->latitude), text((*place)->longitude)};
    if (const auto* office = std::any_cast<std::shared_ptr<EtyBanShiZhongDui>>(&point.bringObj))
        return Coordinate2D{text((*office)->latitude), text((*office)->longitude)};
    if (const auto* place = std::any_cast<std::shared_ptr<EtyBanShiJJTC>>(&point.bringObj))
        return Coordinate2D{text((*place)->latitude), text((*place)->longitude)};
    if (const auto* report = std::any_cast<std::shared_ptr<EtyUserReport>>(&point.bringObj))
        return Coordinate2D{text((*report)->latitude), text((*report)->longitude)};
    // Reached when the entity is of no type listed above. The caller asserts on the result, so a
    // layer with a new entity type fails there until it gets its own branch.
    return std::nullopt;
}

// Builds one place record for a fetch answer. The coordinates are taken as Json, not as text, so
// that a test can pass a string, a number, a null or a default-constructed value through the same
// helper.
Json place(const char* name, Json latitude, Json longitude) {
    Json record =
        Json::object({{"name", Json(name)}, {"address", Json("人民路1号")}, {"phone", Json("0571-1234567")}});
    record.set("latitude", std::move(latitude));
    record.set("longitude", std::move(longitude));
    return record;
}

// Gives these tests a suite name of their own; window, server and map helpers come from the base
// fixture.
class MapLayersTest : public maptest::MapScreenTest {};

// Walks each listed layer through on, off and on again. The first switch must fetch, the second
// must only clear the map, and the third must show the kept annotations without another request.
TEST_F(MapLayersTest, EveryLayerIsFetchedOnceAndSwitchingReAddsTheSameConvertedAnnotations) {
    auto map = openMap();
    ASSERT_NE(map, nullptr);
    for (const auto& [type, action] : maptest::kLayerActions) {
        auto& layer = map->layer(type);
        // An unset attachAn means the layer has not been fetched yet, which differs from a fetched
        // list that is empty.
        EXPECT_FALSE(layer.attachAn) << action;
        switchLayer(*map, type);
        // Has to be an assertion that stops the test, because attachAn is dereferenced three lines
        // further down.
        ASSERT_TRUE(layer.attachAn) << action;
        EXPECT_TRUE(layer.toggle->getSelectedState()) << action;
        const auto first = onMap(*map, type);
        EXPECT_EQ(first, *layer.attachAn) << action;
        switchLayer(*map, type);
        EXPECT_TRUE(onMap(*map, type).empty()) << action;
        EXPECT_FALSE(layer.toggle->getSelectedState()) << action;
        switchLayer(*map, type);
        // The vectors hold shared pointers, so equality compares object identity and order;
        // rebuilt annotations with equal contents would fail.
        EXPECT_EQ(onMap(*map, type), first) << action;  // the same objects, in server order
        EXPECT_EQ(requestsTo(action).size(), 1u) << action;
        // Each point stands where the map's conversion puts the server's WGS-84 position, which in
        // this city is some hundreds of metres from the unconverted one.
        for (const auto& point : first) {
            const auto wgs84 = serverPosition(*point);
            ASSERT_TRUE(wgs84) << action;
            const Coordinate2D converted = platform::wgs84ToGcj02(*wgs84);
            EXPECT_NEAR(point->coordinate().latitude, converted.latitude, 1e-9) << action;
            EXPECT_NEAR(point->coordinate().longitude, converted.longitude, 1e-9) << action;
            // Guards against a conversion that does nothing, which the two checks above could not
            // notice if both sides skipped it. At latitude 29.885 a difference of 0.001 degrees of
            // longitude is about 96 metres.
            EXPECT_GT(std::abs(point->coordinate().longitude - wgs84->longitude), 1e-3) << action;
        }
    }
    // The loop over the points passes trivially for an empty layer, so at least the camera layer
    // is required to have content.
    EXPECT_FALSE(map->layer(PoiAnnotationTypeCCTV).attachAn->empty());
    EXPECT_EQ(onMap(*map, PoiAnnotationTypeCCTV).front()->title(), "123");
}

// Runs three kinds of failure on one layer of one map. A failed fetch must leave nothing behind
// that looks like a loaded layer, so that the next switch sends a new request.
TEST_F(MapLayersTest, AFailedFetchLeavesTheToggleOffWithItsToastAndTheNextSwitchAsksAgain) {
    struct Case {
        Fault fault;
        const char* toast;
    };
    // The HTML page is reported as a network failure, while a refusal and an unreadable answer
    // share the general failure text.
    const Case cases[] = {
        {Fault::Refused, "获取失败"}, {Fault::HtmlPage, "网络连接失败"}, {Fault::NotJson, "获取失败"}};
    auto map = openMap();
    for (const auto& [fault, toast] : cases) {
        // Starts the count afresh for each case, so the 2 expected below is the failed request
        // plus the successful retry.
        server().clearRequests();
        server().setFault("poi/fetchStop", fault);
        switchLayer(*map, PoiAnnotationTypeCFTingChe);
        auto& layer = map->layer(PoiAnnotationTypeCFTingChe);
        EXPECT_FALSE(layer.toggle->getSelectedState()) << toast;
        // The toggle must also leave its processing state, not just its selected one, since the
        // retry goes through the same toggle.
        EXPECT_FALSE(layer.toggle->getProccessingState()) << toast;
        EXPECT_FALSE(layer.attachAn) << toast;
        EXPECT_TRUE(onMap(*map, PoiAnnotationTypeCFTingChe).empty()) << toast;
        EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), toast);
        server().clearFaults();
        switchLayer(*map, PoiAnnotationTypeCFTingChe);
        EXPECT_EQ(requestsTo("poi/fetchStop").size(), 2u) << toast;
        EXPECT_TRUE(layer.toggle->getSelectedState()) << toast;
        switchLayer(*map, PoiAnnotationTypeCFTingChe);  // off again for the next case
        // Forgets the list that the successful retry stored. With it kept, the next case would
        // show the stored annotations, send no request and never meet its fault. The layer is
        // switched off first, so no annotations stay on the map without their list.
        map->layer(PoiAnnotationTypeCFTingChe).attachAn.reset();
        // Gives the toast time to go before the next case checks the shared HUD's text.
        host->wait(3);
    }
}

// Feeds good and bad coordinates to an event layer and a place layer and compares the names that
// survive, in order.
TEST_F(MapLayersTest, PointsWithoutAUsablePositionAreLeftOut) {
    server().handle("message/fetchEvents", [](const sampleserver::Request&) {
        Json list = Json::array();
        const auto event = [](const char* text, const char* lng, const char* lat) {
            return Json::object(
                {{"messagebody", Json(text)}, {"longitude", Json(lng)}, {"latitude", Json(lat)}});
        };
        // Only a position with both values zero is dropped. Of these three events, (0, 0) goes,
        // while longitude 0 with latitude 29.8850 stays.
        list.push(event("在城里", "118.4350", "29.8850"));
        list.push(event("在零点", "0", "0"));
        list.push(event("只有经度为零", "0", "29.8850"));
        return Answer::ok(std::move(list));
    });
    // Two of these six records may survive: the one with numeric strings and the one with plain
    // numbers. Null, a default value, text that is no number and a latitude of 291, beyond the
    // limit of 90, each make a record unusable.
    server().handle("poi/fetchKuaipei", [](const sampleserver::Request&) {
        Json list = Json::array();
        list.push(place("好的", Json("29.8850"), Json("118.4350")));
        list.push(place("纬度为空", Json::null(), Json("118.4350")));
        list.push(place("没有经度", Json("29.8850"), Json()));
        list.push(place("不是数", Json("北纬"), Json("118.4350")));
        list.push(place("数字", Json(29.89), Json(118.44)));
        list.push(place("超出范围", Json("291"), Json("118.4350")));
        return Answer::ok(std::move(list));
    });
    auto map = openMap();
    switchLayer(*map, PoiAnnotationTypeAccident);
    switchLayer(*map, PoiAnnotationTypeKuaiPei);
    // Reads the names back from the attached entities, which shows both which records were kept
    // and that each annotation carries its own entity.
    const auto names = [](const std::vector<std::shared_ptr<PoiAnnotation>>& points) {
        std::vector<std::string> found;
        for (const auto& point : points) {
            if (const auto* event = std::any_cast<std::shared_ptr<EtyEvent>>(&point->bringObj))
                found.push_back(GlobalFunction::getSaveString((*event)->content));
            if (const auto* place = std::any_cast<std::shared_ptr<EtyBanShiKuaiPei>>(&point->bringObj))
                found.push_back(GlobalFunction::getSaveString((*place)->name));
        }
        return found;
    };
    EXPECT_EQ(names(onMap(*map, PoiAnnotationTypeAccident)),
              (std::vector<std::string>{"在城里", "只有经度为零"}));
    EXPECT_EQ(names(onMap(*map, PoiAnnotationTypeKuaiPei)), (std::vector<std::string>{"好的", "数字"}));
}

// An empty answer is still a success. It is stored as a set but empty attachAn, so switching on,
// off and on again sends one request, not two.
TEST_F(MapLayersTest, AnEmptyLayerStaysOnAndIsNotFetchedAgain) {
    server().handle("poi/fetchCgs", [](const sampleserver::Request&) { return Answer::ok(Json::array()); });
    auto map = openMap();
    switchLayer(*map, PoiAnnotationTypeCGS);
    EXPECT_TRUE(map->layer(PoiAnnotationTypeCGS).toggle->getSelectedState());
    ASSERT_TRUE(map->layer(PoiAnnotationTypeCGS).attachAn);
    EXPECT_TRUE(map->layer(PoiAnnotationTypeCGS).attachAn->empty());
    switchLayer(*map, PoiAnnotationTypeCGS);
    switchLayer(*map, PoiAnnotationTypeCGS);
    EXPECT_EQ(requestsTo("poi/fetchCgs").size(), 1u);
}

// Each type's view: the plain picture for a search hit; for a layer point a marker standing on the
// point, with the place callout where a pop view does not take its place.
TEST_F(MapLayersTest, EachTypeGetsItsViewAndItsTap) {
    auto map = openMap();
    // Makes a layer point without the server. The entity must be passed as a shared_ptr to its
    // concrete type, because std::any keeps exactly the type it is given.
    const auto annotation = [](int type, std::any entity) {
        auto point = std::make_shared<PoiAnnotation>(platform::wgs84ToGcj02({29.8850, 118.4350}));
        point->type = type;
        point->bringObj = std::move(entity);
        return point;
    };
    auto camera = EtyCCTV::createNew("人民路", "人民路中山路口", "20103", std::nullopt, std::nullopt,
                                     "118.435", "29.885");
    auto event = EtyEvent::createNew(Json("人民路施工"));
    auto sign = std::make_shared<EtyVMS>();
    sign->region = "老城区";
    sign->poiname = "人民路北";
    auto claim = std::make_shared<EtyBanShiKuaiPei>();
    claim->name = Json("快赔点");
    auto office = std::make_shared<EtyBanShiZhongDui>();
    office->name = Json("一中队");
    auto park = std::make_shared<EtyBanShiJJTC>();
    park->name = Json("停车场");
    auto report = std::make_shared<EtyUserReport>();
    report->eventsubtype = Json("301");
    struct Case {
        int type;
        std::any entity;
        const char* image;
        bool callout;
    };
    // Types 2 and 3 share one event, and 7, 9, 10 and 11 share one place, so their different
    // pictures can only follow from the type number. Types 1, 2, 3 and 5 open pop views and
    // therefore have no callout.
    const Case cases[] = {{1, camera, "newArrowPoiCCTV", false},
                          {2, event, "newArrowPoiAccident", false},
                          {3, event, "newArrowPoiConstruction", false},
                          {4, claim, "newArrowPoiKuaiPei", true},
                          {5, sign, "newArrowPoiVMS", false},
                          {6, office, "newArrowPoiDaDuiZhongDui", true},
                          {7, park, "newArrowPoiCFTingChe", true},
                          {8, report, "newArrowPoiReport", true},
                          {9, park, "newArrowPoiTJYY", true},
                          {10, park, "newArrowPoiJKKC", true},
                          {11, park, "newArrowPoiCGS", true}};
    const auto plain = map->viewForAnnotation(*map->mapV, annotation(0, std::string("人民路1号")));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<CustomMapAnView*>(plain.get()), nullptr);
    EXPECT_EQ(plain->image(), platform::imageNamed("newArrowPoiZhongDaDui"));
    EXPECT_EQ(plain->centerOffset(), (platform::Point{0, 0}));
    // The device's own position gets no view from the map screen.
    EXPECT_EQ(map->viewForAnnotation(*map->mapV, map->mapV->userLocation()), nullptr);
    for (const Case& c : cases) {
        auto point = annotation(c.type, c.entity);
        auto view = std::dynamic_pointer_cast<CustomMapAnView>(map->viewForAnnotation(*map->mapV, point));
        ASSERT_NE(view, nullptr) << c.type;
        EXPECT_EQ(view->reuseIdentifier(), "myAnnotation");
        EXPECT_EQ(view->imgV->image(), platform::imageNamed(c.image)) << c.type;
        // Moves the marker up by half its height so that its bottom edge, not its middle, stands
        // on the point: a marker 40 high gets an offset of -20.
        EXPECT_EQ(view->centerOffset(), (platform::Point{0, -view->bounds().height() / 2})) << c.type;
        EXPECT_EQ(view->canShowCallout(), c.callout) << c.type;
        EXPECT_EQ(view->calloutView() != nullptr, c.callout) << c.type;
        if (c.callout) {
            EXPECT_NE(dynamic_cast<PopKuaiPeiView*>(view->calloutView()->contentView().get()), nullptr);
        }
    }
    // Taps: the pop views for cameras, events and signs; the callout above the point for places.
    const auto tapMarker = [&](const std::shared_ptr<PoiAnnotation>& point) {
        auto view = std::dynamic_pointer_cast<CustomMapAnView>(map->viewForAnnotation(*map->mapV, point));
        map->mapV->addAnnotation(point);
        view->selectAction();
        rest();
    };
    tapMarker(annotation(1, camera));
    EXPECT_EQ(map->currentPopV, map->cctvPopV);
    EXPECT_EQ(map->cctvPopV->myAttachEty, camera);
    tapBesidePopView();
    rest();
    // Types 3 and 2 use the same event and the same pop view in turn, so the caption has to be set
    // anew on each opening.
    tapMarker(annotation(3, event));
    EXPECT_EQ(map->currentPopV, map->eventPopV);
    EXPECT_EQ(map->eventPopV->lbType->text(), "计划事件");
    tapBesidePopView();
    rest();
    tapMarker(annotation(2, event));
    EXPECT_EQ(map->eventPopV->lbType->text(), "突发事件");
    tapBesidePopView();
    rest();
    tapMarker(annotation(5, sign));
    EXPECT_EQ(map->currentPopV, map->vmsPov);
    tapBesidePopView();
    rest();
    auto parkPoint = annotation(7, park);
    tapMarker(parkPoint);
    // The sign's pop view was closed just before, so a null here shows that a place opens none and
    // relies on the map's selection.
    EXPECT_EQ(map->currentPopV, nullptr);
    EXPECT_EQ(map->mapV->selectedAnnotations(),
              (std::vector<std::shared_ptr<platform::Annotation>>{parkPoint}));
    EXPECT_NE(map->mapV->shownCallout(), nullptr);
    EXPECT_TRUE(host->findText("停车场"));
}

// Opens and closes the balloon in two ways on two screen heights, checking the button's picture at
// each stage.
TEST_F(MapLayersTest, TheBalloonOpensAtItsPointOnBothScreensAndTheButtonFollows) {
    struct Case {
        double screenHeight;
        platform::Point tip;
    };
    // The tip keeps its distance from the bottom edge: 568 - 443 and 480 - 355 are both 125.
    for (const auto& [screenHeight, tip] : {Case{568, {40, 443}}, Case{480, {40, 355}}}) {
        // The height must be set before the map opens, because the screen is laid out for the
        // window it opens in.
        useScreenHeight(screenHeight);
        auto map = openMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->btnLayer->backgroundImage(platform::ControlStateNormal),
                  platform::imageNamed("btn_mapmenu_f1"));
        tap(*map->btnLayer);
        rest();
        ASSERT_TRUE(map->beenExpandLayer);
        ASSERT_NE(map->layerBalloon, nullptr);
        const auto frame = map->layerBalloon->frame();
        EXPECT_NEAR(frame.maxY(), tip.y, 0.5) << screenHeight;
        EXPECT_LE(frame.minX(), tip.x);
        // The balloon grows upwards from its tip, so on the shorter screen it has at most 355
        // points before its top leaves the screen.
        EXPECT_GE(frame.minY(), 0) << screenHeight;
        EXPECT_EQ(map->btnLayer->backgroundImage(platform::ControlStateNormal),
                  platform::imageNamed("btn_mapmenu_f2"));
        tap(*map->btnLayer);  // lands on the balloon's backdrop: a touch outside closes it
        rest();
        EXPECT_FALSE(map->beenExpandLayer);
        EXPECT_EQ(map->layerBalloon, nullptr);
        EXPECT_EQ(map->btnLayer->backgroundImage(platform::ControlStateNormal),
                  platform::imageNamed("btn_mapmenu_f1"));
        // There is no rest between the two calls, so the close arrives before the opening has been
        // given time to finish.
        map->switchBtnLayerAtion();
        map->switchBtnLayerAtion();  // the button's own second tap
        rest();
        EXPECT_FALSE(map->beenExpandLayer);
        EXPECT_EQ(map->btnLayer->backgroundImage(platform::ControlStateNormal),
                  platform::imageNamed("btn_mapmenu_f1"));
        // Leaves the map so that the next height starts with a newly opened screen.
        navigation->popToRootViewController(false);
        rest();
    }
}

}  // namespace
