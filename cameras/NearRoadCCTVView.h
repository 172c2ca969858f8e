#pragma once
#include "model/EtyCCTV.h"
#include "model/EtyRoad.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace platform {
class ScrollView;
}
class ImageUrlView;
class VerticalScreenfulGrid;
class ZelPushRefreshHelper;

// The snapshots of one road's cameras, or of the cameras the server finds for a spoken keyword, in a
// grid of two columns that loads the pictures of the screenful it rests on. Pulling the grid down
// reloads the list; a tap on a loaded snapshot opens the three-shot viewer of its camera.
class NearRoadCCTVView : public platform::View {
public:
    static constexpr const char* kClassName = "NearRoadCCTVView";
    enum KeyWordType { KeyWordTypeRoad = 0, KeyWordTypeVoice = 1 };
    static constexpr double kTileWidth = 148;
    static constexpr double kTileHeight = 120;
    static constexpr double kCaptionTop = 114;

    NearRoadCCTVView();
    ~NearRoadCCTVView() override;
    // A new grid from its interface file for the road (its name is the road's, or the spoken keyword),
    // already loading with its pull-to-refresh header showing.
    static std::shared_ptr<NearRoadCCTVView> initWithRoad(std::shared_ptr<EtyRoad> road,
                                                          int keyWordType = KeyWordTypeRoad);

    void getData();
    void configerateUI();
    void clearPreData();
    void handleTap(int index);  // the camera at that index in the three-shot viewer

    std::shared_ptr<platform::ScrollView> backSS;  // interface file

    ZelPushRefreshHelper& refreshObj() const { return *refreshObj_; }
    int myKeyWordType() const { return myKeyWordType_; }
    const std::shared_ptr<EtyRoad>& attachRoad() const { return attachRoad_; }
    const EtyCCTVList& attachList() const { return attachList_; }
    const std::vector<std::shared_ptr<ImageUrlView>>& currentImgUrlList() const;
    int currentPage() const;

private:
    void showCameras(EtyCCTVList cameras);

    std::shared_ptr<VerticalScreenfulGrid> grid_;
    std::unique_ptr<ZelPushRefreshHelper> refreshObj_;
    int myKeyWordType_ = KeyWordTypeRoad;
    std::shared_ptr<EtyRoad> attachRoad_;
    EtyCCTVList attachList_;
};
