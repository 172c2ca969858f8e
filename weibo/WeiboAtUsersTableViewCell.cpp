/*
 * Lays out a table row with a picture and a name label, and fills the label from one user's JSON.
 * The layout is registered under the class name during static initialization, and showUser relies
 * on the label that the layout builder assigned.
 */
#include "weibo/WeiboAtUsersTableViewCell.h"

#include "platform/core/Json.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildWeiboAtUsersTableViewCell(NibObjects& objects) {
    auto cell = std::make_shared<WeiboAtUsersTableViewCell>();
    cell->setFrame(Rect::make(0, 0, 320, 44));
    auto mark = std::make_shared<ImageView>(imageNamed("weiboToolAt"));
    mark->setFrame(Rect::make(10, 8, 28, 28));
    cell->usersNameLabel = std::make_shared<Label>(Rect::make(48, 0, 262, 44));
    cell->usersNameLabel->setFont(Font::systemFont(16));
    cell->usersNameLabel->setBackgroundColor(Color::clear());
    cell->contentView().addSubview(mark);
    cell->contentView().addSubview(cell->usersNameLabel);
    objects.setOutlet("usersNameLabel", cell->usersNameLabel);
    objects.addTopLevelObject(cell);
}

const NibRegistration kWeiboAtUsersTableViewCellLayout{WeiboAtUsersTableViewCell::kClassName,
                                                       buildWeiboAtUsersTableViewCell};

}  // namespace

// The leading `::` picks the global template; a plain `inits` would find this member function
// instead.
std::shared_ptr<WeiboAtUsersTableViewCell> WeiboAtUsersTableViewCell::inits() {
    return ::inits<WeiboAtUsersTableViewCell>();
}

void WeiboAtUsersTableViewCell::showUser(const Json& user) {
    const std::string* nickname = user["nickname"].asString();
    const std::string* remark = user["remark"].asString();
    // The nickname "abc" with the remark "xyz" gives "abc（xyz）", and an empty remark gives plain
    // "abc". Without a nickname the text starts empty, so a remark alone still shows in its
    // brackets.
    std::string text = nickname ? *nickname : std::string();
    if (remark && !remark->empty()) text += "（" + *remark + "）";
    usersNameLabel->setText(text);
}
