#pragma once
#include "model/EtyCCTV.h"
#include "model/EtyLocalRenderLink.h"
#include "model/EtyLocalRenderSimPic.h"
#include "model/EtyRamp.h"
#include "model/EtySimPicRoadRelation.h"
#include "model/EtySimplyPic.h"
#include "model/EtyTrafficEyes.h"
#include "model/EtyUser.h"
#include "model/EtyVMS.h"
#include "model/EtyVerson.h"
#include "model/FavouriteList.h"
#include "model/LocalDataFile.h"
#include "platform/core/Coordinate.h"
#include "platform/core/Date.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/Color.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
class ScrollView;
class View;
class Window;
}  // namespace platform
class ImageUrlView;
class ZelTableView;
class ZelUrlImageCropperView;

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
    static constexpr int kImageCacheLimit = 200;

    // The device's server id, read from the user defaults at each call.
    static std::optional<std::string> getTotalDeviceID();

    // "刚刚", "%d分钟前", "%d小时前", "%d天前" (up to 7), then "MM-dd" in the device's time zone.
    static std::string setTimeFormat(platform::Date date);
    // Report-type table both ways; the empty text for anything not in it.
    static std::string getReportType(const std::optional<std::string>& displayName);
    static std::string getReportNameByType(const std::optional<std::string>& code);
    static platform::Color getLineColor();

    // ---- Work over the server: defined in api/ (EtyModalStartup.cpp, EtyModalBaseData.cpp,
    // EtyModalDiagramDownloads.cpp), over the facade and the network helper; only code that links api
    // calls them ----
    // The start-up work of every launch: analytics, the image-cache limit, device registration.
    // Returns at once; the registration answers later.
    static void initApp();
    // Registers the device and keeps the server's id; a good answer refreshes the favourites. One
    // registration is on its way at a time: a call while one is joins it. `ended`, when given, runs once
    // it has answered, whatever the answer.
    static void registerTotalDeviceid(std::function<void()> ended = {});
    // Favourites refreshes: each replaces its list with the server's when it answers.
    static void createFaviCCTVList();
    static void createFaviSimPicList();
    static void createFaviVMSList();
    // Brings the offline data sets up to date: each set whose server version differs from the stored
    // one is fetched and written with its new version; a failed fetch keeps what is stored.
    static void readVerson() { sharedModal().readVersonOfLocalData(); }
    void readVersonOfLocalData();
    // Fetches the diagram list again whatever its version says, since the addresses it holds may name
    // where a server used to be; the pictures the diagrams already have stay. `done` says whether a
    // list came.
    void refetchLocalSimpicPicMaps(std::function<void(bool listCame)> done);
    // Downloads every missing diagram source picture, keeping the diagram file up to date; false,
    // calling nothing, while a run is in progress. Once every download has answered, completed runs
    // when all pictures arrived, else fail (either may be empty). Nothing to download completes at once.
    static bool proccessLocalSimPicsWithCompleted(std::function<void()> completed,
                                                  std::function<void()> fail);
    struct DeviceRegistration;
    std::shared_ptr<DeviceRegistration> deviceRegistration;  // the one on its way, owned by its model
    // ---- end of work over the server ----

    // ---- Prompts over the main window (defined in ui/EtyModalPrompts.cpp, over the widget library) ----
    // The question box, cancel on the left and confirm on the right, 20 points above the centre; a tap
    // outside does not close it. A button starts the fade-out, then runs its callback (either may be empty).
    static void proccessQueryWithContent(const std::string& content, const std::string& confirmTitle,
                                         const std::string& cancelTitle, std::function<void()> confirm,
                                         std::function<void()> cancel);
    // The same with "确认" and "返回" and no cancel callback.
    static void proccessQueryWithContent(const std::string& content, std::function<void()> confirm);
    // The message with the one button "返回". Pop-ups are not queued: each shows over the last.
    static void proccessQueryWithAlertContent(const std::string& message);
    // The text is trimmed and split at ",": one part is dialled at once; several are offered, as they
    // stand, in the sheet "选择电话", and the chosen one is dialled.
    static void proccessPhoneWithNum(const std::string& numbers);
    // Asks the server for the app's newest version: "已是最新版本", or an offer to download a newer one.
    static void checkNewVersion();
    static void checkVerson() { checkNewVersion(); }
    static void recommand() {}
    // ---- end of prompts ----

    // Navigation shortcuts of the settings screens and panels (defined with the screens' opener): each
    // opens its feature or information screen; naviToMap opens nothing.
    static void naviToFunctionDeclaration();
    static void naviToAnnouncement();
    static void naviToFeedback();
    static void naviToHelp();
    static void naviToAbout();
    static void naviToTerm();
    static void naviToLogin();
    static void naviToSimPic();
    static void naviToCCTV();
    static void naviToVMS();
    static void naviToMap() {}

    // Navigation guard: raised after every push or present that went through, lowered 0.5 s after
    // the last one.
    static void confiPushing();
    void prePush();  // moves the reset to 0.5 s from now
    void prePushAction() { markIsPushing = false; }

    // Favourites, held in memory and synchronised with the server under the device id.
    static void addFavicctv(std::shared_ptr<EtyCCTV> camera);
    static std::shared_ptr<EtyCCTV> findFaviCCTV(const std::optional<std::string>& cctvID);
    static void removeFavicctv(const EtyCCTV& camera);
    static bool checkIsInFavi(const EtyCCTV& camera);
    static bool checkIsNotEmptyInFavi();
    static void addFaviSimPic(std::shared_ptr<EtySimplyPic> diagram);
    static std::shared_ptr<EtySimplyPic> findFaviSimPic(const std::optional<std::string>& picID);
    static void removeFaviSimPic(const EtySimplyPic& diagram);
    static bool checkIsInFaviImgId(const std::optional<std::string>& picID);
    static void addFaviVMS(std::shared_ptr<EtyVMS> sign);
    static std::shared_ptr<EtyVMS> findFaviVMS(const std::optional<std::string>& poiid);
    static void removeFaviVMS(const EtyVMS& sign);
    static bool checkIsInFaviVMS(const EtyVMS& sign);
    std::shared_ptr<EtyCCTVList> faviCCTVList() { return faviCCTV_.list(); }
    std::shared_ptr<EtySimplyPicList> faviSimPicList() { return faviSimPic_.list(); }
    std::shared_ptr<EtyVMSList> faviVMSList() { return faviVMS_.list(); }
    void setFaviCCTVList(std::shared_ptr<EtyCCTVList> list) { faviCCTV_.setList(std::move(list)); }
    void setFaviSimPicList(std::shared_ptr<EtySimplyPicList> list) { faviSimPic_.setList(std::move(list)); }
    void setFaviVMSList(std::shared_ptr<EtyVMSList> list) { faviVMS_.setList(std::move(list)); }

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

    // ---- Diagram source pictures (model/EtyModalDiagramSources.cpp) ----
    // Whether every diagram of the local list has its grey source picture; true for an empty list.
    static bool checkIsAllSimPicHasSouceImg();
    static bool checkIsAllSimPicHasPreImg();  // the same for the last coloured preview
    // Diagrams and link markers present, and every source picture in place.
    static bool checkSimPicAlready();
    // Writes the diagram list to its file in the background, from a snapshot of it taken now;
    // `afterWrite`, when given, runs on the background thread right after that write.
    void saveLocalSimpicPicMaps(std::function<void()> afterWrite = {});
    struct SimPicDownloadRun;
    std::shared_ptr<SimPicDownloadRun> simPicDownloadRun;  // the run in progress, owned by its model
    // ---- end of diagram source pictures ----

    // ---- Picture views and layout helpers: defined in ui/ (ui/EtyModalViews.cpp), over the widget
    // library; only code that links ui calls them ----
    // Cache first, then the network (storing what arrived), filling the view; an absent URL shows the
    // view's error look and runs neither callback. On a hit the completion runs after the picture is set.
    static void proccessImgUrlView(const std::shared_ptr<ImageUrlView>& view,
                                   const std::optional<std::string>& url,
                                   std::function<void()> completed = {}, std::function<void()> failure = {});
    static void proccessImgUrlCropView(const std::shared_ptr<ZelUrlImageCropperView>& view,
                                       const std::optional<std::string>& url,
                                       std::function<void()> completed = {},
                                       std::function<void()> failure = {});
    // Asks "确认删除缓存？"; on confirmation empties the picture cache, tells "清理成功", then runs
    // completed.
    static void clearCacheWithCompleted(std::function<void()> completed);
    static void clearCache() { clearCacheWithCompleted({}); }
    static std::shared_ptr<const platform::Image> getErrImg();  // "base_cctv_nodata"
    // Boxes a list in the container: clipped, bordered, the container as tall as the list.
    static void proccessTBContainerV(platform::View& container, const std::shared_ptr<ZelTableView>& list);
    // Puts the content into the scroll view, scrollable to 10 points below its bottom.
    static void proccessSCAdjustContentSizeWithSC(platform::ScrollView& scrollView,
                                                  const std::shared_ptr<platform::View>& content);
    // ---- end of picture views and layout helpers ----

    // The position, read and written as one unit from any thread.
    platform::Coordinate2D currentCoor() const;
    void setCurrentCoor(platform::Coordinate2D coordinate);

    bool markBeenShowEventPushAlert = false;
    std::weak_ptr<platform::Window> tempMarkWin;  // the app's main window once it is built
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
    static auto diagramDataSet();  // how the diagram list is fetched and kept (EtyModalBaseData.cpp)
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

    FavouriteList<EtyCCTV> faviCCTV_{&EtyCCTV::cctvID};
    FavouriteList<EtySimplyPic> faviSimPic_{&EtySimplyPic::picID};
    FavouriteList<EtyVMS> faviVMS_{&EtyVMS::poiid};

    std::shared_ptr<platform::Image> introImage_;
    std::optional<std::string> currentMarkMapTipString_;

    mutable std::mutex coordinateMutex_;
    platform::Coordinate2D currentCoor_;
};
