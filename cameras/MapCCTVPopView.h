#pragma once
#include "cameras/MapPicturePopView.h"

class EtyCCTV;

// The camera pop view of the map: road and camera name, the camera's newest snapshot, refresh and
// favourite buttons.
class MapCCTVPopView : public MapPicturePopView {
public:
    static constexpr const char* kClassName = "MapCCTVPopView";

    // Shows the camera: title, a fresh snapshot, its favourite state.
    void setAttachCCTV(std::shared_ptr<EtyCCTV> camera);
    // Asks the server for the newest snapshot address and loads it.
    void btnRefreshClick() override;

    std::shared_ptr<EtyCCTV> myAttachEty;

private:
    void requestLike(AckCallbacks callbacks) override;
    void requestDislike(AckCallbacks callbacks) override;
    std::function<void()> favouritesChange(bool add) override;

    std::uint64_t refreshRound_ = 0;
};
