#pragma once
#include "platform/core/Date.h"
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace platform
class ZelPushRefreshHelperObj;

// A pull-to-refresh header above a scroll view's content: pulling 60 points or more and letting go
// runs the refresh block and keeps the header in view until the screen calls completed. It also
// shows when the list was last refreshed, kept in a file when the helper is made with a key.
class ZelPushRefreshHelper {
public:
    static constexpr double kTriggerOffset = -60;
    static constexpr double kLoadingInset = 60;
    enum State { StateNone = -1, StateNormal = 0, StateTriggered = 1, StateLoading = 2 };

    explicit ZelPushRefreshHelper(const std::shared_ptr<platform::ScrollView>& scrollView,
                                  std::optional<std::string> localUpdateDatePath = std::nullopt);
    ~ZelPushRefreshHelper();
    ZelPushRefreshHelper(const ZelPushRefreshHelper&) = delete;
    ZelPushRefreshHelper& operator=(const ZelPushRefreshHelper&) = delete;

    std::function<void()> refreshBlock;  // runs when loading starts

    void triggerRefresh();  // starts loading from code; the offset stays where it is
    void completed();       // ends loading, whatever the state
    void updateLastRefreshTime();
    // Shows "上次刷新:" and the date's relative text ("从不" for none); with write, keeps the date (in
    // the key's file too).
    void setLastUpdatedDate(std::optional<platform::Date> date, bool write);
    // "刚刚", "%d分钟前", "今天 HH:mm" within today, else "yyyy-MM-dd".
    static std::string setTimeFormat(platform::Date date);
    std::optional<platform::Date> preUpdateDate();

    // "ZelPushRefresh%@.plist" with the key, every "/" removed; its place in the documents folder. The file
    // holds one date, an archive of some 300 bytes; a longer one is damaged and reads as no date.
    static constexpr std::size_t kMaxDateFileLength = std::size_t{64} << 10;
    static std::string createPathByKey(const std::string& key);
    static std::filesystem::path createPath(const std::string& fileName);

    void switchToNormalState();
    void switchToTriggeredState();
    void switchToLoadingState();
    void normalArrow();
    void rotateArrow();
    void offsetChangeBlock(platform::Point offset);

    platform::View* headBackView() const { return headBackView_.get(); }
    void setHeadBackView(std::shared_ptr<platform::View> view);
    platform::View* tipErrView() const { return tipErrView_.get(); }
    void setTipErrView(std::shared_ptr<platform::View> view);

    int currentState() const { return currentState_; }
    bool markInitPageEnable() const { return markInitPageEnable_; }
    const std::optional<std::string>& localUpdateDatePath() const { return localUpdateDatePath_; }
    platform::View& headerView() const { return *headerView_; }
    platform::Label& lbState() const { return *lbState_; }
    platform::Label& lbTime() const { return *lbTime_; }
    platform::ImageView& arrowImgView() const { return *arrowImgView_; }
    platform::ActivityIndicatorView& actView() const { return *actView_; }

private:
    void buildHeader(platform::Size size);
    void turnArrow(double angle);

    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::View> headContainerView_;
    std::shared_ptr<platform::ActivityIndicatorView> actView_;
    std::shared_ptr<platform::Label> lbTime_;
    std::shared_ptr<platform::Label> lbState_;
    std::shared_ptr<platform::ImageView> arrowImgView_;
    std::unique_ptr<ZelPushRefreshHelperObj> attachObj_;
    int currentState_ = StateNone;
    bool markFirstBeenIn_ = false;
    bool returningAfterLoad_ = false;  // a finished load's content still on its way back past the line
    bool markInitPageEnable_ = false;
    std::weak_ptr<platform::ScrollView> attachSC_;
    std::shared_ptr<platform::View> headBackView_;
    std::shared_ptr<platform::View> tipErrView_;
    std::optional<platform::Date> preUpdateDate_;
    std::optional<std::string> localUpdateDatePath_;
};
