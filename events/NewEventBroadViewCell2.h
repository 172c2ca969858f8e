#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class Label;
}

// A broadcast row without a category: its whole text and its time.
class NewEventBroadViewCell2 : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "NewEventBroadViewCell2";
    static constexpr double kHeight = 88;

    static std::shared_ptr<NewEventBroadViewCell2> inits();

    std::shared_ptr<platform::Label> contentLb;
    std::shared_ptr<platform::Label> lbTime;
};
