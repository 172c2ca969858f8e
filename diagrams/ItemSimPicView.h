#pragma once
#include "ui/CommonView.h"

#include <memory>

// The screen titled "路况简图": an empty page of the diagram family, opened by name.
class ItemSimPicView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemSimPicView";

    static std::shared_ptr<ItemSimPicView> initView();
};
