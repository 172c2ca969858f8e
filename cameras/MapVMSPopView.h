#pragma once
#include "cameras/MapPicturePopView.h"

class EtyVMS;

// The message-sign pop view of the map: district and sign name, the picture of the board, refresh and
// favourite buttons.
class MapVMSPopView : public MapPicturePopView {
public:
    static constexpr const char* kClassName = "MapVMSPopView";

    // Shows the sign (the operation keeps the camera view's name): title, its board, its favourite state.
    void setAttachCCTV(std::shared_ptr<EtyVMS> sign);
    // Loads the sign's own board picture again; no server request.
    void btnRefreshClick() override;

    std::shared_ptr<EtyVMS> myAttachEty;

private:
    void requestLike(AckCallbacks callbacks) override;
    void requestDislike(AckCallbacks callbacks) override;
    std::function<void()> favouritesChange(bool add) override;
};
