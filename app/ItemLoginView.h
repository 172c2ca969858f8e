#pragma once
#include "ui/CommonView.h"

#include <memory>

// "用户登录": the login form of the settings panel's user row.
class ItemLoginView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemLoginView";
    static std::shared_ptr<ItemLoginView> initView();
};
