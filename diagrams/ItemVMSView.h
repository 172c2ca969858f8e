#pragma once
#include "ui/CommonView.h"

#include <memory>

// "情报板": the page the model's sign shortcut opens; it has nothing of its own but its title and a
// note on where the signs are read.
class ItemVMSView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemVMSView";

    static std::shared_ptr<ItemVMSView> initView();
};
