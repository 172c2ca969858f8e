#pragma once
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <memory>

namespace platform {
class ScrollView;
}
class ZelPushRefreshHelper;

// Watches a scroll view's content offset for a pull-to-refresh header and passes each new offset on.
// It stops watching when it goes away.
class ZelPushRefreshHelperObj {
public:
    explicit ZelPushRefreshHelperObj(const std::shared_ptr<platform::ScrollView>& scrollView);
    ~ZelPushRefreshHelperObj();
    ZelPushRefreshHelperObj(const ZelPushRefreshHelperObj&) = delete;
    ZelPushRefreshHelperObj& operator=(const ZelPushRefreshHelperObj&) = delete;

    void scrollViewDidScroll(platform::Point offset);

    ZelPushRefreshHelper* attachHelper = nullptr;  // not owned: the helper owns this object
    std::function<void(platform::Point)> contentOffsetChangeBlock;

private:
    std::weak_ptr<platform::ScrollView> scrollView_;
};
