#include "platform/services/MessageComposer.h"

#include "platform/core/Dispatch.h"
#include "platform/services/PresentedSlot.h"

namespace platform {

namespace {

bool& textsCanBeSent() {
    static bool can = true;
    return can;
}

PresentedSlot<MessageComposer>& slot() {
    static PresentedSlot<MessageComposer> shown;
    return shown;
}

}  // namespace

bool MessageComposer::canSendText() {
    return textsCanBeSent();
}

void MessageComposer::setCanSendText(bool can) {
    textsCanBeSent() = can;
}

bool MessageComposer::present() {
    return canSendText() && slot().show(shared_from_this());
}

bool MessageComposer::isPresented() const {
    return slot().holds(this);
}

std::shared_ptr<MessageComposer> MessageComposer::presented() {
    return slot().current();
}

bool MessageComposer::finish(MessageComposeResult result) {
    if (!isPresented()) return false;
    dispatchMain([self = slot().take(), result] {
        if (self->onFinish) self->onFinish(*self, result);
    });
    return true;
}

}  // namespace platform
