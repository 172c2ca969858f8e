#pragma once
#include "ui/CommonView.h"

#include <memory>

// "功能说明": what each feature of the app does, on a page that scrolls.
class ItemFunctionDeclarationView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemFunctionDeclarationView";
    static std::shared_ptr<ItemFunctionDeclarationView> initView();
};
