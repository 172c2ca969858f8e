#pragma once
#include "model/EtyCCTV.h"
#include "model/EtyLocalRenderLink.h"
#include "model/EtyLocalRenderSimPic.h"
#include "model/EtyRamp.h"
#include "model/EtySimPicRoadRelation.h"
#include "model/EtyTrafficEyes.h"
#include "model/EtyUser.h"
#include "model/EtyVerson.h"
#include "model/LocalDataFile.h"
#include "platform/core/Coordinate.h"
#include "platform/core/Date.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// The application model: the state the whole app shares (position, local data sets and their
// versions, favourites, first-run and intro state, guard flags) and the start-up work.
// One instance, reached through sharedModal(); used on the main thread unless a member says otherwise.
class EtyModal {
public:
    // Safe from any thread. Callers reach the model through it each time rather than keeping the
    // reference, so a new run (resetSharedModalForNewRun) is seen everywhere.
    static EtyModal& sharedModal();
    // Starts over with a new model, as a new launch of the app over the same documents folder would.
    static void resetSharedModalForNewRun();

    // The device's server id, read from the user defaults at each call.
    static std::optional<std::string> getTotalDeviceID();

    // "刚刚", "%d分钟前", "%d小时前", "%d天前" (up to 7), then "MM-dd" in the device's time zone.
    static std::string setTimeFormat(platform::Date date);
    // Report-type table both ways; the empty text for anything not in it.
    static std::string getReportType(const std::optional<std::string>& displayName);
    static std::string getReportNameByType(const std::optional<std::string>& code);
    static platform::Color getLineColor();

    // Navigation guard: raised after every push or present that went through, lowered 0.5 s after
    // the last one.
    static void confiPushing();
    void prePush();  // moves the reset to 0.5 s from now
    void prePushAction() { markIsPushing = false; }

    // Local data files, loaded on first read.
    std::shared_ptr<EtyTrafficEyesList> localtrafficDatas() { return localtrafficDatas_.get(); }
    std::shared_ptr<EtyCCTVList> localcctvDatas() { return localcctvDatas_.get(); }
    std::shared_ptr<EtyRampList> localRampDatas() { return localRampDatas_.get(); }
    std::shared_ptr<platform::ArchiveList> localBankListData() { return localBankListData_.get(); }
    std::shared_ptr<EtyLocalRenderSimPicList> localSimpicPicMaps() { return localSimpicPicMaps_.get(); }
    std::shared_ptr<EtyLocalRenderLinkList> localSimpicDatas() { return localSimpicDatas_.get(); }
    std::shared_ptr<EtySimPicRoadRelationList> localPicRoadRelation() { return localPicRoadRelation_.get(); }
    std::shared_ptr<EtyVerson> versonTrafficEye() { return versonTrafficEye_.get(); }
    std::shared_ptr<EtyVerson> versonCCTV() { return versonCCTV_.get(); }
    std::shared_ptr<EtyVerson> versonRamp() { return versonRamp_.get(); }
    std::shared_ptr<EtyVerson> versonBankList() { return versonBankList_.get(); }
    std::shared_ptr<EtyVerson> versonSimPicMaps() { return versonSimPicMaps_.get(); }
    std::shared_ptr<EtyVerson> versonSimPicDatas() { return versonSimPicDatas_.get(); }
    std::shared_ptr<EtyVerson> versonPicRoadRelation() { return versonPicRoadRelation_.get(); }
    // Setters replace the value in memory only; files change through PersisctencesData::write.
    void setLocaltrafficDatas(std::shared_ptr<EtyTrafficEyesList> v) { localtrafficDatas_.set(std::move(v)); }
    void setLocalcctvDatas(std::shared_ptr<EtyCCTVList> v) { localcctvDatas_.set(std::move(v)); }
    void setLocalRampDatas(std::shared_ptr<EtyRampList> v) { localRampDatas_.set(std::move(v)); }
    void setLocalBankListData(std::shared_ptr<platform::ArchiveList> v) {
        localBankListData_.set(std::move(v));
    }
    void setLocalSimpicPicMaps(std::shared_ptr<EtyLocalRenderSimPicList> v) {
        localSimpicPicMaps_.set(std::move(v));
    }
    void setLocalSimpicDatas(std::shared_ptr<EtyLocalRenderLinkList> v) {
        localSimpicDatas_.set(std::move(v));
    }
    void setLocalPicRoadRelation(std::shared_ptr<EtySimPicRoadRelationList> v) {
        localPicRoadRelation_.set(std::move(v));
    }
    void setVersonTrafficEye(std::shared_ptr<EtyVerson> v) { versonTrafficEye_.set(std::move(v)); }
    void setVersonCCTV(std::shared_ptr<EtyVerson> v) { versonCCTV_.set(std::move(v)); }
    void setVersonRamp(std::shared_ptr<EtyVerson> v) { versonRamp_.set(std::move(v)); }
    void setVersonBankList(std::shared_ptr<EtyVerson> v) { versonBankList_.set(std::move(v)); }
    void setVersonSimPicMaps(std::shared_ptr<EtyVerson> v) { versonSimPicMaps_.set(std::move(v)); }
    void setVersonSimPicDatas(std::shared_ptr<EtyVerson> v) { versonSimPicDatas_.set(std::move(v)); }
    void setVersonPicRoadRelation(std::shared_ptr<EtyVerson> v) { versonPicRoadRelation_.set(std::move(v)); }

    // The intro picture; while its file is missing every read looks again.
    std::shared_ptr<platform::Image> introImage();
    void setIntroImage(std::shared_ptr<platform::Image> image) { introImage_ = std::move(image); }
    // "kMarkMapTipNotShow" until the map's first-run tip has been shown, then "kMarkMapTipBeenShow".
    std::string currentMarkMapTipString();
    void setCurrentMarkMapTipString(const std::string& text);

    static void readVerson() { sharedModal().readVersonOfLocalData(); }
    void readVersonOfLocalData() {}

    // The position, read and written as one unit from any thread.
    platform::Coordinate2D currentCoor() const;
    void setCurrentCoor(platform::Coordinate2D coordinate);

    bool markBeenShowEventPushAlert = false;
    std::shared_ptr<EtyUser> localUser;
    bool beenGetLocation = false;
    std::optional<std::string> address1;
    std::optional<std::string> address2;
    bool tempProccessSimPics = false;
    std::atomic<bool> needRefreshMapDataRamp{false};
    std::atomic<bool> needRefreshMapDataCCTV{false};
    std::atomic<bool> needRefreshMapDataTrafficEye{false};
    std::atomic<bool> needRefreshMapDataEventConstruction{false};
    std::atomic<bool> needRefreshMapDataEventAccident{false};
    std::atomic<bool> needRefreshHomeSimpic{false};
    std::atomic<bool> needRefreshHomeCCTV{false};
    std::atomic<bool> needRefreshHomeCarFirendPoi{false};
    std::atomic<bool> markIsPushing{false};

    static constexpr const char* kMarkMapTipNotShow = "kMarkMapTipNotShow";
    static constexpr const char* kMarkMapTipBeenShow = "kMarkMapTipBeenShow";
    static constexpr const char* kMapTipFileName = "kMarkMapTipShowPath.plist";
    static constexpr const char* kIntroImageFileName = "kPersistencesDataIntroImage.plist";

private:
    LocalDataFile<EtyTrafficEyesList> localtrafficDatas_{"kPersitencePathTrafficEye2_0.plist"};
    LocalDataFile<EtyCCTVList> localcctvDatas_{"kPersitencePathCCTV2_0.plist"};
    LocalDataFile<EtyRampList> localRampDatas_{"kPersitencePathRamp2_0.plist"};
    LocalDataFile<platform::ArchiveList> localBankListData_{"kPersitencePathBankList.plist"};
    LocalDataFile<EtyLocalRenderSimPicList> localSimpicPicMaps_{"kPersitencePathSimPicMaps.plist"};
    LocalDataFile<EtyLocalRenderLinkList> localSimpicDatas_{"kPersitencePathSimPicDatas.plist"};
    LocalDataFile<EtySimPicRoadRelationList> localPicRoadRelation_{"kPersitencePathPicRoadRelation.plist"};
    LocalDataFile<EtyVerson> versonTrafficEye_{"kPersitencePathVersonTrafficEye2_0.plist"};
    LocalDataFile<EtyVerson> versonCCTV_{"kPersitencePathVersonCCTV2_0.plist"};
    LocalDataFile<EtyVerson> versonRamp_{"kPersitencePathVersonRamp2_0.plist"};
    LocalDataFile<EtyVerson> versonBankList_{"kPersitencePathVersonBankList.plist"};
    LocalDataFile<EtyVerson> versonSimPicMaps_{"kPersitencePathVersonSimPicMaps.plist"};
    LocalDataFile<EtyVerson> versonSimPicDatas_{"kPersitencePathVersonSimPicDatas.plist"};
    LocalDataFile<EtyVerson> versonPicRoadRelation_{"kPersitencePathVersonPicRoadRelation.plist"};

    std::shared_ptr<platform::Image> introImage_;
    std::optional<std::string> currentMarkMapTipString_;

    mutable std::mutex coordinateMutex_;
    platform::Coordinate2D currentCoor_;
};
