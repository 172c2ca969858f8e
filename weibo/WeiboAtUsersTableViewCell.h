#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class Json;
class Label;
}  // namespace platform

// One user found by the @-user search: the nickname, and the remark in brackets when there is one.
class WeiboAtUsersTableViewCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "WeiboAtUsersTableViewCell";

    WeiboAtUsersTableViewCell() : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    static std::shared_ptr<WeiboAtUsersTableViewCell> inits();
    void showUser(const platform::Json& user);

    std::shared_ptr<platform::Label> usersNameLabel;
};
