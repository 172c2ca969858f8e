#pragma once
#include "platform/ui/controller/AlertView.h"
#include "ui/AttachedEty.h"

class ZelAlertHelper;

// The alert a ZelAlertHelper shows; it holds the helper for as long as it lives.
class ZelAlertHelperAlert : public platform::AlertView, public AttachedEty<ZelAlertHelper> {
public:
    using AlertView::AlertView;
};
