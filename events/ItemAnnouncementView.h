#pragma once
#include "ui/CommonView.h"

#include <memory>

// The notices screen "通知公告": a titled page that holds nothing of its own yet.
class ItemAnnouncementView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemAnnouncementView";

    static std::shared_ptr<ItemAnnouncementView> initView();
};
