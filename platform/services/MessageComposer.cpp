/*
 * Shows a message composer by placing it in the slot shared by its kind, and answers it by taking
 * it out again and queueing its onFinish callback on the main thread.
 */
#include "platform/services/MessageComposer.h"

#include "platform/core/Dispatch.h"
#include "platform/services/PresentedSlot.h"

namespace platform {

namespace {

bool& textsCanBeSent() {
    static bool can = true;
    return can;
}

}  // namespace

bool MessageComposer::canSendText() {
    return textsCanBeSent();
}

void MessageComposer::setCanSendText(bool can) {
    textsCanBeSent() = can;
}

bool MessageComposer::present() {
    // shared_from_this needs a composer already owned by a shared_ptr, as create() returns.
    return canSendText() && PresentedSlot<MessageComposer>::shared().show(shared_from_this());
}

bool MessageComposer::isPresented() const {
    return PresentedSlot<MessageComposer>::shared().holds(this);
}

std::shared_ptr<MessageComposer> MessageComposer::presented() {
    return PresentedSlot<MessageComposer>::shared().current();
}

bool MessageComposer::finish(MessageComposeResult result) {
    if (!isPresented()) return false;
    // The slot is emptied at once, and the queued closure keeps the composer alive until onFinish
    // has run.
    dispatchMain([self = PresentedSlot<MessageComposer>::shared().take(), result] {
        if (self->onFinish) self->onFinish(*self, result);
    });
    return true;
}

}  // namespace platform
