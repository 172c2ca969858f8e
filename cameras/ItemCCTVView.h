#pragma once
#include "ui/CommonView.h"

#include <memory>

class ItemCCTVNewPlayModeView;

// "监控快拍": camera play mode, the whole screen being one ItemCCTVNewPlayModeView.
class ItemCCTVView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemCCTVView";

    static std::shared_ptr<ItemCCTVView> initView();
    // Stops auto-play before leaving, so no page turn fires for a screen that is gone.
    void backAction() override;

    std::shared_ptr<ItemCCTVNewPlayModeView> contentV;
};
