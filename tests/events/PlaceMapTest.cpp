/*
 * Checks the callout that describes a place, PopKuaiPeiView, and the map screen that marks one
 * place and opens that callout. The callout tests fill a view directly from records and read its
 * labels, their positions and the address last dialled. The map tests push ItemConvientMapView as
 * the app does, then compare its marker with the position converted from the record. Both halves
 * use bianmin() for their place, changing only the phone text and the position. Dialling goes
 * through the shared PhoneCall, whose last address stays until it is reset or another number is
 * dialled.
 */
#include "cameras/CustomMapAnView.h"
#include "cameras/PoiCoordinate.h"
#include "cameras/PopKuaiPeiView.h"
#include "events/ItemConvientMapView.h"
#include "model/EtyBanShiJJTC.h"
#include "model/EtyBanShiKuaiPei.h"
#include "model/EtyBanShiZhongDui.h"
#include "model/EtyBianmin.h"
#include "model/EtyModal.h"
#include "model/EtyUserReport.h"
#include "platform/services/PhoneCall.h"
#include "platform/services/ScriptedLocationProvider.h"
#include "platform/services/map/CalloutView.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/ui/controls/Label.h"
#include "tests/cameras/MapScreenFixture.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ViewFrame.h"

#include <cmath>

using platform::Coordinate2D;
using platform::Json;

namespace {

// Positions are given as text by default; a test passes Json::null() for a coordinate the record
// lacks.
std::shared_ptr<EtyBianmin> bianmin(const char* phone, Json latitude = Json("29.8850"),
                                    Json longitude = Json("118.4350")) {
    auto place = std::make_shared<EtyBianmin>();
    place->name = Json("人民路快处快赔点");
    place->address = Json("人民路8号");
    place->phone = Json(phone);
    place->latitude = std::move(latitude);
    place->longitude = std::move(longitude);
    return place;
}

// Lists the labels in the order the callout keeps them, so a comparison checks order and number as
// well as wording.
std::vector<std::string> phoneTexts(const PopKuaiPeiView& view) {
    std::vector<std::string> texts;
    for (const auto& label : view.currentPhoneViewList) texts.push_back(label->text());
    return texts;
}

class PlaceMapTest : public maptest::MapScreenTest {
protected:
    // The view goes into the window at a fixed centre because taps need it on screen. A test may
    // fill the same callout several times, which shows whether an earlier record leaves anything
    // behind.
    std::shared_ptr<PopKuaiPeiView> callout() {
        auto view = PopKuaiPeiView::initView();
        EXPECT_NE(view, nullptr);
        view->setCenter({160, 200});
        window->addSubview(view);
        return view;
    }
};

TEST_F(PlaceMapTest, PhoneNumbersStandSideBySideAndEachDialsOnlyItself) {
    auto view = callout();
    // Both the ASCII and the full-width comma part the numbers, and the space after the first
    // comma is dropped.
    view->confiEty(*bianmin("0571-1111111, 0571-2222222，120"));
    EXPECT_EQ(view->lbTitle->text(), "人民路快处快赔点");
    EXPECT_EQ(view->lbAddress->text(), "地址: 人民路8号");
    ASSERT_EQ(phoneTexts(*view), (std::vector<std::string>{"0571-1111111", "0571-2222222", "120"}));
    const auto& labels = view->currentPhoneViewList;
    // The first number starts 5 points in, and each next one 5 points after the right edge of the
    // one before, so their places depend on the width of the texts.
    EXPECT_DOUBLE_EQ(left(*labels[0]), 5);
    for (size_t i = 1; i < labels.size(); ++i) EXPECT_DOUBLE_EQ(left(*labels[i]), right(*labels[i - 1]) + 5);
    EXPECT_DOUBLE_EQ(top(*view->phoneView), bottom(*view->lbAddress) + 2);
    EXPECT_DOUBLE_EQ(top(*view->lbPhoneHead), top(*view->phoneView));
    EXPECT_FALSE(view->lbPhoneHead->isHidden());
    EXPECT_GE(right(*view->phoneView), right(*labels.back()));  // the callout holds the whole row
    // The row's left edge plus the last label's right edge must fit in the callout's width; a
    // label outside its bounds would be cut off or miss its taps.
    EXPECT_GE(view->bounds().width(), left(*view->phoneView) + right(*labels.back()));
    tap(*labels[1]);
    ASSERT_TRUE(platform::PhoneCall::shared().lastDialledAddress());
    // The hyphen is shown but not dialled: 0571-2222222 becomes tel:05712222222.
    EXPECT_EQ(*platform::PhoneCall::shared().lastDialledAddress(), "tel:05712222222");

    view->confiEty(*bianmin("0571-3333333"));  // a second fill shows only its own numbers
    EXPECT_EQ(phoneTexts(*view), (std::vector<std::string>{"0571-3333333"}));
    // Counting subviews as well shows that the three old labels were removed, not just forgotten
    // by the list.
    EXPECT_EQ(view->phoneView->subviews().size(), 1u);
}

TEST_F(PlaceMapTest, HostilePhoneTextsNeverReachTheDiallerUnsanitised) {
    auto view = callout();
    // Slashes, semicolons and commas all part the text, and pieces that are empty or only spaces
    // are dropped. The two slashes after "tel:" thus leave one empty piece, and the tail ";;, ,"
    // leaves nothing.
    view->confiEty(*bianmin("javascript:alert(1)/tel://110#;;, ,"));
    ASSERT_EQ(phoneTexts(*view), (std::vector<std::string>{"javascript:alert(1)", "tel:", "110#"}));
    for (size_t i = 0; i < view->currentPhoneViewList.size(); ++i) {
        // Clears the address of the round before, so that a refused number is not mistaken for a
        // dialled one.
        platform::PhoneCall::shared().reset();
        tap(*view->currentPhoneViewList[i]);
        const auto dialled = platform::PhoneCall::shared().lastDialledAddress();
        if (!dialled) {  // no number in it: refused with an alert, which goes away with its button
            const auto back = host->findText("返回");
            ASSERT_TRUE(back);
            host->tap(*back);
            rest();
            continue;
        }
        // Skips the four characters of "tel:" and requires digits alone after them.
        EXPECT_TRUE(std::all_of(dialled->begin() + 4, dialled->end(), [](char c) {
            return std::isdigit(c) != 0;
        })) << *dialled;
    }
}

TEST_F(PlaceMapTest, EachKindOfRecordFillsItsRows) {
    auto view = callout();
    view->confiEty(*bianmin(""));
    EXPECT_TRUE(view->lbPhoneHead->isHidden());
    // An empty phone text hides the heading but leaves the row itself in place without labels,
    // unlike the record below, which hides the row.
    EXPECT_FALSE(view->phoneView->isHidden());
    EXPECT_TRUE(view->currentPhoneViewList.empty());

    EtyBanShiZhongDui office;
    office.name = Json("一中队");
    office.address = Json("中山路2号");
    office.phone = Json("0571-5555555");
    view->confiZhongDuiEty(office);
    EXPECT_EQ(view->lbTitle->text(), "一中队");
    EXPECT_TRUE(view->lbPhoneHead->isHidden());
    // This kind of record never shows its phone here, although one is set.
    EXPECT_TRUE(view->phoneView->isHidden());

    EtyBanShiJJTC park;
    park.name = Json("人民路停车场");
    // A null address leaves the caption standing with nothing after it.
    park.address = Json::null();
    park.phone = Json("0571-6666666");
    view->confiCGSEty(park);
    EXPECT_EQ(view->lbTitle->text(), "人民路停车场");
    EXPECT_EQ(view->lbAddress->text(), "地址: ");
    EXPECT_FALSE(view->phoneView->isHidden());
    EXPECT_EQ(phoneTexts(*view), (std::vector<std::string>{"0571-6666666"}));

    // Makes sure the known type has a name, as otherwise the comparison of titles in the loop
    // would pass with two empty texts.
    EXPECT_FALSE(EtyModal::getReportNameByType(std::string("301")).empty());
    for (const char* code : {"301", "999"}) {  // a known type, and one the table lacks
        EtyUserReport report;
        report.eventsubtype = Json(code);
        report.occplace = Json("人民路口");
        view->confiUserReportEty(report);
        EXPECT_EQ(view->lbTitle->text(), EtyModal::getReportNameByType(std::string(code))) << code;
        EXPECT_EQ(view->lbAddress->text(), "地址: 人民路口");
        EXPECT_TRUE(view->phoneView->isHidden());
        // The record before had one number, so an empty list shows that this fill cleared it.
        EXPECT_TRUE(view->currentPhoneViewList.empty());
    }
    EXPECT_EQ(EtyModal::getReportNameByType(std::string("999")), "");
}

TEST_F(PlaceMapTest, OpensAtZoomSixteenOnThePlaceConvertedLikeTheMainMapAndShowsItsCallout) {
    // Away from where the device stands, so the user's dot does not cover the marker.
    const auto place = bianmin("0571-1234567,0571-7654321", Json("29.8900"), Json("118.4400"));
    // Set before the screen opens, so that its map finds this provider from the start.
    platform::LocationProvider::setShared(std::make_shared<platform::ScriptedLocationProvider>());
    GlobalNaviAction::PushComView(ItemConvientMapView::initViewWithEty(place));
    host->settle();
    auto map = topScreen<ItemConvientMapView>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->titleString(), "查看地图");
    EXPECT_DOUBLE_EQ(map->mapV->zoomLevel(), 16);
    ASSERT_NE(map->placeAn, nullptr);
    // The same spot as the main map's layers: the server's WGS-84 position converted once.
    const Coordinate2D expected = platform::wgs84ToGcj02({double(29.8900f), double(118.4400f)});
    EXPECT_NEAR(map->placeAn->coordinate().latitude, expected.latitude, 1e-9);
    EXPECT_NEAR(map->placeAn->coordinate().longitude, expected.longitude, 1e-9);
    // Exact equality is right here, since both sides should come from the same two conversion
    // functions. Converting twice, or not at all, would move the marker off the main map's layers.
    EXPECT_EQ(map->placeAn->coordinate(),
              poiMapCoordinate(*poiServerCoordinate(place->latitude, place->longitude)));
    EXPECT_NEAR(map->mapV->centerCoordinate().latitude, expected.latitude, 1e-6);
    EXPECT_EQ(map->viewForAnnotation(*map->mapV, map->mapV->userLocation()), nullptr);  // the map's own dot

    host->wait(1);  // the map glides onto the place
    window->layoutIfNeeded();
    // Asks the map for the view it has already placed, whereas the call on the screen above asks
    // the screen what it would supply. The map must have come to rest and been laid out for this.
    auto* marker = dynamic_cast<CustomMapAnView*>(map->mapV->viewForAnnotation(*map->placeAn));
    ASSERT_NE(marker, nullptr);
    // Lifts the marker by half its height, so that its lower edge rather than its middle stands on
    // the place; a marker 40 points high moves up by 20.
    EXPECT_EQ(marker->centerOffset(), (platform::Point{0, -marker->bounds().height() / 2}));
    tap(*marker->imgV);
    host->wait(1);
    ASSERT_NE(map->mapV->shownCallout(), nullptr);
    EXPECT_TRUE(host->findText("人民路快处快赔点"));
    EXPECT_TRUE(host->findText("地址: 人民路8号"));
    EXPECT_TRUE(host->findText("0571-7654321"));
}

TEST_F(PlaceMapTest, APlaceWithoutAPositionGetsNoMarker) {
    GlobalNaviAction::PushComView(
        ItemConvientMapView::initViewWithEty(bianmin("120", Json::null(), Json("118.4350"))));
    host->settle();
    auto map = topScreen<ItemConvientMapView>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->placeAn, nullptr);
    // The user's own dot counts as an annotation when the map shows it, so the total is 1 or 0
    // with no place among them.
    EXPECT_EQ(map->mapV->annotations().size(), map->mapV->showsUserLocation() ? 1u : 0u);
    // Without a record no screen is made at all, so a caller gets null rather than an empty map.
    EXPECT_EQ(ItemConvientMapView::initViewWithEty(nullptr), nullptr);
}

}  // namespace
