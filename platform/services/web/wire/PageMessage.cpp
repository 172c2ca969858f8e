/*
 * Checks a raw type byte against the enum's first and last values, so the values between must stay
 * without gaps.
 */
#include "platform/services/web/wire/PageMessage.h"

namespace platform {

bool isKnownPageMessage(std::uint8_t type) {
    return type >= std::uint8_t(PageMessageType::Ready) &&
           type <= std::uint8_t(PageMessageType::PictureHidden);
}

}  // namespace platform
