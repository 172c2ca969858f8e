/*
 * Builds a one-button alert, tags it so that a delegate can recognise its answer, attaches any
 * keeper and shows it.
 */
#include "weibo/WeiboAlert.h"

#include "platform/ui/controller/AlertView.h"

void WeiboAlert::show(const std::string& message, int tag, platform::AlertViewDelegate* delegate,
                      std::shared_ptr<void> keepAlive) {
    auto alert = std::make_shared<platform::AlertView>("", message, delegate, "确定");
    alert->setTag(tag);
    if (keepAlive) alert->setAttachment(std::move(keepAlive));
    alert->show();
}
