#pragma once
#include "api/ApiResults.h"
#include "cameras/PictureTileGrid.h"
#include "model/EtyCCTV.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class NibObjects;
class ScrollView;
}  // namespace platform
class ImageUrlView;
class VerticalScreenfulGrid;
class ZelPushRefreshHelper;

// A page of camera snapshots two abreast, two rows to a screenful, under a pull-to-refresh header: the
// near-by cameras and the cameras of one road. Pictures load for every tile in view when scrolling
// comes to rest; a tap on a loaded snapshot opens the three-shot viewer of its camera. A failed or
// off-line load shows nothing and keeps the tiles there are.
class CameraSnapshotPage : public platform::View {
public:
    static constexpr double kTileWidth = 148;
    static constexpr double kTileHeight = 120;
    static constexpr double kCaptionTop = kTileHeight + 2;  // just under the picture

    ~CameraSnapshotPage() override;

    virtual void getData() = 0;
    void configerateUI();
    void clearPreData();
    void handleTap(int index);  // the camera at that index in the three-shot viewer

    std::shared_ptr<platform::ScrollView> backSS;  // interface file

    ZelPushRefreshHelper& refreshObj() const { return *refreshObj_; }
    const EtyCCTVList& attachList() const { return attachList_; }
    // The tiles the page shows now, in list order.
    std::vector<std::shared_ptr<ImageUrlView>> currentImgUrlList() const;
    const PictureTileGrid& grid() const;
    int currentPage() const;

    // Builds a page's interface file: dark, filled by its scroll view.
    static void buildInto(platform::NibObjects& objects, std::shared_ptr<CameraSnapshotPage> page);

protected:
    CameraSnapshotPage();
    // Makes the grid and the header, and starts the first load.
    void startGrid();
    // The callbacks of a camera list request: the list replaces the grid; the header closes either way.
    ListCallbacks<EtyCCTV> listCallbacks();

private:
    void showCameras(EtyCCTVList cameras);

    std::shared_ptr<VerticalScreenfulGrid> grid_;
    std::unique_ptr<ZelPushRefreshHelper> refreshObj_;
    EtyCCTVList attachList_;
};
