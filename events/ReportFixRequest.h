#pragma once
#include "platform/core/RunLoop.h"
#include "platform/services/map/MapLocationService.h"

#include <functional>
#include <memory>

// One fix from the map's location service (in the map's coordinate system) for a report form. It gives
// up after kGiveUpSeconds without a fix, or at once when locating fails, so a form never waits for ever.
// Exactly one of the two blocks runs, once; the owner may destroy the request from inside either.
class ReportFixRequest : private platform::MapLocationServiceDelegate {
public:
    static constexpr double kGiveUpSeconds = 15;
    static constexpr const char* kFailedText = "定位失败，请稍后再试";

    using FixBlock = std::function<void(const platform::UserLocation&)>;
    using FailBlock = std::function<void()>;

    ReportFixRequest(FixBlock onFix, FailBlock onFail);
    ~ReportFixRequest() override;
    ReportFixRequest(const ReportFixRequest&) = delete;
    ReportFixRequest& operator=(const ReportFixRequest&) = delete;

    void start();

private:
    void didUpdateUserLocation(platform::MapLocationService&, const platform::UserLocation&) override;
    void didFailToLocateUser(platform::MapLocationService&, platform::LocationError) override;
    void giveUp();
    void finish();

    platform::MapLocationService service_{this};
    FixBlock onFix_;
    FailBlock onFail_;
    platform::TimerId giveUpTimer_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
