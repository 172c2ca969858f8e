#pragma once
#include "platform/ui/controller/ActionSheet.h"
#include "ui/AttachedEty.h"

class ZelActionSheetHelper;

// The sheet a ZelActionSheetHelper shows; it holds the helper for as long as it lives.
class ZelActionSheet : public platform::ActionSheet, public AttachedEty<ZelActionSheetHelper> {
public:
    using ActionSheet::ActionSheet;
};
