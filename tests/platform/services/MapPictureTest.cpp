// A region of the sample city as a person sees it, kept as a reference picture: tiles, the traffic of a
// fixed minute, the user's dot in its accuracy circle, pins, a marker with a pulsing halo and an open
// callout.
#include "platform/services/ScriptedLocationProvider.h"
#include "platform/services/map/AnnotationView.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/MapViewDelegate.h"
#include "platform/services/map/PointAnnotation.h"
#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "tests/platform/services/MapFixture.h"
#include "tests/support/ReferencePicture.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace maptest;

namespace {

constexpr std::int64_t kTrafficMinute = 29'433'330;  // a weekday morning in the city
// A camera marker the way the app's layers draw theirs: a coloured badge over a pulsing halo.
class BadgeMarkers : public MapViewDelegate {
public:
    std::shared_ptr<AnnotationView> viewForAnnotation(
        MapView&, const std::shared_ptr<Annotation>& annotation) override {
        if (annotation->title() != "电子警察") return nullptr;
        auto view = std::make_shared<AnnotationView>(annotation);
        auto badge = Image::blank(44, 44);
        badge->editPixels([](auto& pixels) {
            for (int y = 0; y < 44; ++y) {
                for (int x = 0; x < 44; ++x) {
                    const bool inside = (x - 21.5) * (x - 21.5) + (y - 21.5) * (y - 21.5) < 21 * 21;
                    const bool ring = (x - 21.5) * (x - 21.5) + (y - 21.5) * (y - 21.5) < 16 * 16;
                    pixels[size_t(y * 44 + x)] = inside ? (ring ? 0xFF1B8FD0 : 0xFFFFFFFF) : 0;
                }
            }
        });
        badge->setScale(2);
        view->setImage(badge);
        auto halo = std::make_shared<HaloLayer>();
        halo->setRadius(34);
        halo->setPosition(view->bounds().center());
        view->layer().insertSublayer(halo, 0);
        return view;
    }
};

// The traffic tiles of one fixed minute; the program's traffic source is put back however the test ends.
class MapPictureTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        served = TileSource::traffic();
        TileSource fixedMinute = served;
        fixedMinute.urlTemplate += "?minute=" + std::to_string(kTrafficMinute);
        TileSource::setTraffic(fixedMinute);
    }
    void TearDown() override {
        TileSource::setTraffic(served);
        MapTest::TearDown();
    }

    TileSource served;
};

TEST_F(MapPictureTest, ARegionWithTrafficTheUserAndAnnotationsMatchesItsReferencePicture) {
    auto provider = std::make_shared<ScriptedLocationProvider>();
    LocationProvider::setShared(provider);

    BadgeMarkers markers;
    const auto map = showMap(15);
    map->setDelegate(&markers);
    map->setCenterCoordinate(wgs84ToGcj02({29.8826, 118.4372}));
    map->setTrafficEnabled(true);
    map->setShowsUserLocation(true);
    provider->pushLocations({{{29.8808, 118.4392}, 90, {}}});
    host->wait(0.1);
    const auto at = [&](Point point) { return map->convertPoint(point, map.get()); };
    const auto square =
        std::make_shared<PointAnnotation>(at({150, 150}), "人民广场", "敦梅市老城区人民路1号");
    map->addAnnotations(std::vector<std::shared_ptr<PointAnnotation>>{
        square, std::make_shared<PointAnnotation>(at({70, 330}), "中山路58号"),
        std::make_shared<PointAnnotation>(at({250, 420}), "解放大道120号")});
    map->addAnnotation(std::make_shared<PointAnnotation>(at({240, 250}), "电子警察"));
    map->selectAnnotation(square, false);
    ASSERT_TRUE(waitForTiles(*map));
    host->wait(1.8);  // the halos part way through a pulse

    const auto image = Renderer::snapshot(*window, 2);
    ASSERT_TRUE(image);
    EXPECT_TRUE(testsupport::matchesReferencePicture(*image, "platform/services/reference/map_region.png"));
}

}  // namespace
