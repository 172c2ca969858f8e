#pragma once
#include "platform/services/MessageComposer.h"
#include "ui/AttachedEty.h"

#include <memory>

class ZelMesHelper;

// The composer a ZelMesHelper shows; it holds the helper for as long as it lives.
class ZelMessageComposeViewController : public platform::MessageComposer, public AttachedEty<ZelMesHelper> {
public:
    static std::shared_ptr<ZelMessageComposeViewController> create() {
        return std::shared_ptr<ZelMessageComposeViewController>(new ZelMessageComposeViewController);
    }

private:
    ZelMessageComposeViewController() = default;
};
