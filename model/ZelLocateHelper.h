#pragma once
#include "model/LocateStateCode.h"
#include "platform/core/Coordinate.h"
#include "platform/services/Geocoder.h"
#include "platform/services/LocationManager.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// The older form of the location service: position, state code, and the locality and name of the
// place. Only the single-location callback records fixes. Main thread, except getCurrentLocateCoor().
class ZelLocateHelper : public platform::LocationManagerDelegate {
public:
    using StateBlock = LocateStateCode::Block;

    // Class operations on the one shared instance.
    static ZelLocateHelper& sharedObj();
    static platform::Geocoder& sharedCLGeocoder();
    static void startUpdateLocate();
    static void stopUpdateLocate();
    static int getCurrentState();
    static void setStateChangeBlock(StateBlock block);
    static std::optional<std::string> getCurrentAddressLocality();
    static std::optional<std::string> getCurrentAddressName();
    static platform::Coordinate2D getCurrentLocateCoor();

    ZelLocateHelper();

    int myCurrentState() const { return myCurrentState_; }
    bool beenGetAddress() const { return beenGetAddress_; }
    platform::Coordinate2D currentCoor() const;  // copied as one unit, from any thread
    const std::optional<std::string>& addressLocality() const { return addressLocality_; }
    const std::optional<std::string>& addressName() const { return addressName_; }
    platform::LocationManager& locateManager() { return locateManager_; }

    void didUpdateToLocation(platform::LocationManager& manager, const platform::Location& newLocation,
                             const std::optional<platform::Location>& oldLocation) override;
    void didFailWithError(platform::LocationManager& manager, platform::LocationError error) override;

    StateBlock updateStateBlock;  // run with the new code when the state changes

private:
    platform::LocationManager locateManager_{this};
    int myCurrentState_ = LocateStateCode::kNoFix;
    bool beenGetAddress_ = false;
    mutable std::mutex coordinateMutex_;
    platform::Coordinate2D currentCoor_;
    std::optional<std::string> addressLocality_;
    std::optional<std::string> addressName_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
