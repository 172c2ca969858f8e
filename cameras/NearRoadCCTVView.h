#pragma once
#include "cameras/CameraSnapshotPage.h"
#include "model/EtyRoad.h"

#include <memory>

// The snapshots of one road's cameras, or of the cameras the server finds for a spoken keyword, each
// captioned with its road and camera names on two lines under the picture.
class NearRoadCCTVView : public CameraSnapshotPage {
public:
    static constexpr const char* kClassName = "NearRoadCCTVView";
    enum KeyWordType { KeyWordTypeRoad = 0, KeyWordTypeVoice = 1 };

    // A new grid from its interface file for the road (its name is the road's, or the spoken keyword),
    // already loading with its pull-to-refresh header showing.
    static std::shared_ptr<NearRoadCCTVView> initWithRoad(std::shared_ptr<EtyRoad> road,
                                                          int keyWordType = KeyWordTypeRoad);

    void getData() override;

    int myKeyWordType() const { return myKeyWordType_; }
    const std::shared_ptr<EtyRoad>& attachRoad() const { return attachRoad_; }

private:
    int myKeyWordType_ = KeyWordTypeRoad;
    std::shared_ptr<EtyRoad> attachRoad_;
};
