#pragma once
#include "ui/CommonView.h"

#include <memory>

// "服务条款": the terms of service, on a page that scrolls.
class ItemTermView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemTermView";
    static std::shared_ptr<ItemTermView> initView();
};
