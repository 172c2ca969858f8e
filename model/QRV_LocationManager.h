#pragma once
#include "model/LocateStateCode.h"
#include "model/LocationClient.h"
#include "platform/core/Coordinate.h"
#include "platform/services/Geocoder.h"
#include "platform/services/LocationManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The continuous location service: the newest position, its place name and a state code. Its clients
// (the home page's weather, the diagram screens, the report form) each start and stop their own wish
// for updates and keep their own success and failure callbacks; the device is followed while any client
// wants it, and a client's callbacks run only for what arrives while it does. While it runs, the
// application model's position follows its fixes, so near-by requests and the diagrams' marker see where
// the device is now and not only where it was at launch. Main thread, except current2DCoordinate().
class QRV_LocationManager : public platform::LocationManagerDelegate {
public:
    static constexpr const char* kUnknownPlaceName = "未能获取地理位置";
    static constexpr double kDistanceFilterMetres = 500;

    using StateBlock = LocateStateCode::Block;
    using Block = std::function<void()>;

    // Class operations on the one shared instance.
    static QRV_LocationManager& sharedInstance();
    static platform::Geocoder& sharedCLGeocoder();
    // The client wants updates, or no longer does. A client's start also restarts the device's updates,
    // so its first fix comes now rather than after the next half kilometre.
    static void startUpdateLocate(const LocationClient& client);
    static void stopUpdateLocate(const LocationClient& client);
    static int getCurrentState();
    // Each replaces the callback of its kind, whoever set it before.
    static void setStateChangeBlock(StateBlock block);
    static void setAddressChangeBlock(Block block);
    // Each replaces the client's own callback: run after each update, or failure, that arrives while
    // the client wants updates.
    static void setSuccessGetBlock(const LocationClient& client, Block block);
    static void setFailGetBlock(const LocationClient& client, Block block);
    // Everything of a client that has gone.
    static void forgetClient(std::uint64_t clientId);

    QRV_LocationManager();

    // The newest fix, copied as one unit from any thread; (0, 0) before the first.
    platform::Coordinate2D current2DCoordinate() const;
    // The newest fix's place name; kUnknownPlaceName until one is known.
    const std::string& currentLocName() const { return currentLocName_; }
    bool beenLocated() const { return beenLocated_; }
    int myCurrentState() const { return myCurrentState_; }
    platform::LocationManager& locManager() { return locManager_; }

    // City, district, street and house number run together; absent parts count as empty.
    static std::string placeNameOf(const platform::Placemark& placemark);
    // Stops the shared manager and forgets its fix, place name and callbacks, as a new run of the app
    // starts without them; answers still on their way are dropped.
    static void forgetForNewRun();
    // Starts the reverse geocoding of the location; its names arrive later.
    void transformLocationNameWithCoordinate(const platform::Location& location);

    void didUpdateLocations(platform::LocationManager& manager,
                            const std::vector<platform::Location>& locations) override;
    void didFailWithError(platform::LocationManager& manager, platform::LocationError error) override;

    StateBlock updateStateBlock;  // run with the new code when the state changes
    Block addressUpdateBlock;     // run when a place name has been set

private:
    struct Interest {
        bool wantsUpdates = false;
        Block successBlock;  // run after each update, before its place name is known
        Block failBlock;     // run after each failure
    };
    Interest& interestOf(const LocationClient& client) { return clients_[client.id()]; }
    // Runs the callback of each client that wants updates, in the order they came; a callback may
    // start, stop or end any client.
    void runForInterestedClients(Block Interest::*which);
    void followWhileWanted();

    std::map<std::uint64_t, Interest> clients_;
    platform::LocationManager locManager_{this};
    mutable std::mutex coordinateMutex_;
    platform::Coordinate2D current2DCoordinate_;
    std::string currentLocName_ = kUnknownPlaceName;
    bool beenLocated_ = false;
    int myCurrentState_ = LocateStateCode::kNoFix;
    // Geocoder answers for an instance that is gone find this expired.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
