/*
 * Links a scroll view's offset reports to one replaceable block, registering under its own address
 * so that the destructor can unregister by it.
 */
#include "ui/ZelPushRefreshHelperObj.h"

#include "platform/ui/scroll/ScrollView.h"

ZelPushRefreshHelperObj::ZelPushRefreshHelperObj(const std::shared_ptr<platform::ScrollView>& scrollView)
    : scrollView_(scrollView) {
    scrollView->addContentOffsetObserver(this,
                                         [this](platform::Point offset) { scrollViewDidScroll(offset); });
}

ZelPushRefreshHelperObj::~ZelPushRefreshHelperObj() {
    // The scroll view may have gone first, leaving nothing to unregister from.
    if (const auto scrollView = scrollView_.lock()) scrollView->removeContentOffsetObservers(this);
}

void ZelPushRefreshHelperObj::scrollViewDidScroll(platform::Point offset) {
    if (contentOffsetChangeBlock) contentOffsetChangeBlock(offset);
}
