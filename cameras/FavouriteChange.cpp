/*
 * Joins the steps around a favourite change: a sheet that runs the removal when its destructive
 * button is tapped, and a sender that raises the mask, hands the request its callbacks and picks
 * toast texts by direction.
 */
#include "cameras/FavouriteChange.h"

#include "platform/ui/controller/ActionSheet.h"
#include "ui/BusyRequestCallbacks.h"

#include <string>
#include <vector>

namespace favouritechange {

namespace {

struct Texts {
    const char* done;
    FailureTexts failed;
};
constexpr Texts kAddTexts{"收藏成功", {"收藏失败", "操作超时，收藏失败"}};
constexpr Texts kRemoveTexts{"取消收藏成功", {"取消收藏失败", "操作超时，取消收藏失败"}};

}  // namespace

void askBeforeRemoving(platform::View& over, std::function<void()> remove) {
    auto sheet = std::make_shared<platform::ActionSheet>("", "取消", "取消收藏", std::vector<std::string>{});
    sheet->onClicked = [remove = std::move(remove)](platform::ActionSheet& shown, int index) {
        if (index == shown.destructiveButtonIndex()) remove();
    };
    sheet->showInView(&over);
}

void sendUnderMask(bool add, const std::function<void(AckCallbacks)>& send, std::function<void()> succeeded) {
    const Texts& texts = add ? kAddTexts : kRemoveTexts;
    platform::ProgressHUD::show(platform::ProgressHUDMask::Black);
    send(busyRequestCallbacks<void>(
        [done = texts.done, succeeded = std::move(succeeded)] {
            // The follow-up runs first, so the caller's own state has changed by the time the
            // toast says so.
            succeeded();
            ZelHudView::showWithStatus(done);
        },
        texts.failed));
}

}  // namespace favouritechange
