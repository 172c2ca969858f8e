/*
 * Wraps a page in a new titled host screen and pushes it, holding the page's start callback until
 * that screen appears. A null page pushes nothing.
 */
#include "cameras/CameraPageHostView.h"

#include "ui/GlobalNaviAction.h"
#include "ui/ViewFrame.h"

#include <utility>

void CameraPageHostView::pushPage(const std::string& title, std::shared_ptr<platform::View> page,
                                  std::function<void()> start) {
    if (!page) return;
    auto host = std::make_shared<CameraPageHostView>();
    host->setTitleString(title);
    page->setFrame(host->bounds());
    setFullAdjust(*page);
    host->addSubview(std::move(page));
    host->start_ = std::move(start);
    GlobalNaviAction::PushComView(std::move(host));
}

void CameraPageHostView::viewDidAppear(bool) {
    // The member is emptied before the call, so later appearances find nothing to run.
    if (auto start = std::exchange(start_, nullptr)) start();
}
