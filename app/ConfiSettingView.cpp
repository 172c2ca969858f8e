/*
 * Builds the settings panel from one table, kRows, which is used twice: the builder stores each
 * row view in the panel through the entry's member pointer, and initEvents reaches the same view
 * through it to attach the entry's action. The panel's layout is registered for loading by class
 * name, and a second registration wraps the panel in a titled page and pushes it. initView is the
 * way to a working panel, since it adds the remaining lines and the taps after loading. The alert
 * callback stands apart and opens the stored download link.
 */
#include "app/ConfiSettingView.h"

#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/CommonView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

using Row = std::shared_ptr<View> ConfiSettingView::*;

// The rows in the order they stand, with their icon, title and what a tap does.
struct RowSpec {
    // A member pointer names a slot in whichever panel it is applied to, so this constant table
    // can exist before there is a panel.
    Row row;
    const char* icon;
    const char* title;
    // A plain function pointer: an entry can be a function or a lambda without captures, but it
    // can't carry state.
    void (*action)();
};
// The position decides the place on screen: entries 0 to 3 form the first box and 4 to 7 the
// second. Moving an entry across that border also affects the separator lines, which are assigned
// by member name.
const RowSpec kRows[] = {
    {&ConfiSettingView::v1, "panelIconGuide", "功能说明", &EtyModal::naviToFunctionDeclaration},
    {&ConfiSettingView::v2, "panelIconClear", "清除缓存", [] { EtyModal::clearCache(); }},
    {&ConfiSettingView::v3, "panelIconUpdate", "检查更新", &EtyModal::checkNewVersion},
    {&ConfiSettingView::v4, "panelIconNotice", "交通公告", &EtyModal::naviToAnnouncement},
    {&ConfiSettingView::sv1, "panelIconFeedback", "意见反馈", &EtyModal::naviToFeedback},
    {&ConfiSettingView::sv2, "panelIconHelp", "使用帮助", &EtyModal::naviToHelp},
    {&ConfiSettingView::sv3, "panelIconAbout", "关于我们", &EtyModal::naviToAbout},
    {&ConfiSettingView::sv4, "panelIconTerms", "服务条款", &EtyModal::naviToTerm},
};
constexpr int kRowsPerGroup = 4;
constexpr double kGroupGap = 8;

std::shared_ptr<View> group(Rect frame) {
    auto made = std::make_shared<View>(frame);
    GlobalFunction::proccessLayerBorder(*made, Color{1, 1, 1, 1},
                                        GlobalFunction::getColorFromR(210, 210, 210), 1, 6);
    return made;
}

// y counts from the top of the enclosing box. The icon (9 + 22 + 9) and the arrow (13 + 14 + 13)
// are each centred in the 40-point row, so a new kRowHeight needs new offsets here.
std::shared_ptr<View> row(double y, const RowSpec& spec) {
    auto made = std::make_shared<View>(Rect::make(0, y, 300, ConfiSettingView::kRowHeight));
    auto icon = std::make_shared<ImageView>(imageNamed(spec.icon));
    icon->setFrame(Rect::make(12, 9, 22, 22));
    auto title = std::make_shared<Label>(Rect::make(46, 0, 200, ConfiSettingView::kRowHeight));
    title->setText(spec.title);
    title->setFont(Font::systemFont(15));
    title->setBackgroundColor(Color::clear());
    auto arrow = std::make_shared<ImageView>(imageNamed("panelArrow"));
    arrow->setFrame(Rect::make(276, 13, 14, 14));
    made->addSubview(icon);
    made->addSubview(title);
    made->addSubview(arrow);
    return made;
}

// The icon and the label are kept in the panel because initEvents attaches the login taps to them.
void buildUserRow(ConfiSettingView& panel, View& user) {
    panel.iconImgV = std::make_shared<ImageView>(imageNamed("panelUserIcon"));
    panel.iconImgV->setFrame(Rect::make(12, 10, 44, 44));
    panel.loginLb = std::make_shared<Label>(Rect::make(68, 12, 200, 40));
    panel.loginLb->setText("点击登录");
    panel.loginLb->setFont(Font::systemFont(17));
    panel.loginLb->setTextColor(GlobalFunction::getColorFromR(0, 118, 191));
    user.addSubview(panel.iconImgV);
    user.addSubview(panel.loginLb);
}

void buildConfiSettingView(NibObjects& objects) {
    auto panel = std::make_shared<ConfiSettingView>();
    panel->setFrame(Rect::make(0, 0, 320, 416));
    // Added before the other parts, so it lies behind them and fills the panel; getBackView hands
    // it out.
    panel->backTapV = std::make_shared<View>(panel->bounds());
    setFullAdjust(*panel->backTapV);
    panel->backTapV->setBackgroundColor(GlobalFunction::getColorFromR(236, 240, 244));
    panel->addSubview(panel->backTapV);
    auto user = group(Rect::make(10, 10, 300, 64));
    buildUserRow(*panel, *user);
    panel->addSubview(user);
    // Four rows of 40 make 160 points, so midV is 2 * 160 + 8 = 328 high and ends at 82 + 328 =
    // 410, within the panel's 416.
    const double groupHeight = kRowsPerGroup * ConfiSettingView::kRowHeight;
    panel->midV = std::make_shared<View>(Rect::make(10, 82, 300, 2 * groupHeight + kGroupGap));
    panel->addSubview(panel->midV);
    for (int g = 0; g < 2; ++g) {
        auto box = group(Rect::make(0, g * (groupHeight + kGroupGap), 300, groupHeight));
        for (int index = 0; index < kRowsPerGroup; ++index) {
            // For example, g = 1 and index = 2 give entry 6, the about row, at y = 80 in the
            // second box.
            const RowSpec& spec = kRows[g * kRowsPerGroup + index];
            auto made = row(index * ConfiSettingView::kRowHeight, spec);
            (*panel).*(spec.row) = made;
            box->addSubview(made);
        }
        panel->midV->addSubview(box);
    }
    // Only the second box gets its lines here; those of v1 to v4 are added in initView, and doing
    // both in one place would need the other loop removed, or lines would be drawn twice.
    for (const auto& line : {panel->sv1, panel->sv2, panel->sv3})
        ConfiSettingView::proccessBottomLineWithV(*line);
    objects.addTopLevelObject(panel);
}

const NibRegistration kConfiSettingViewLayout{ConfiSettingView::kClassName, buildConfiSettingView};

const ScreenRegistration kConfiSettingViewScreen{ConfiSettingView::kClassName, [] {
                                                     auto page = std::make_shared<CommonView>();
                                                     page->setTitleString("设置");
                                                     // If the panel can't be loaded, the page still opens
                                                     // with its title and no content.
                                                     if (auto panel = ConfiSettingView::initView()) {
                                                         panel->setFrame(page->bounds());
                                                         setFullAdjust(*panel);
                                                         page->addSubview(panel);
                                                     }
                                                     GlobalNaviAction::PushComView(page);
                                                 }};

}  // namespace

std::shared_ptr<ConfiSettingView> ConfiSettingView::initView() {
    auto panel = inits<ConfiSettingView>();
    // Everything below dereferences the panel and its parts, so a failed load has to end here.
    if (!panel) return nullptr;
    for (const auto& part : {panel->v1, panel->v2, panel->v3, panel->v4, panel->sv1, panel->sv2, panel->sv3,
                             panel->sv4, panel->midV})
        clearColor(*part);
    for (const auto& part : {panel->v1, panel->v2, panel->v3, panel->v4}) proccessBottomLineWithV(*part);
    // Needs the row members, the icon and the label to be set, because it dereferences them
    // unchecked; the builder has done that by now.
    panel->initEvents();
    return panel;
}

void ConfiSettingView::proccessBottomLineWithV(View& row) {
    // Measured in the row's own coordinates: a row 40 points high gets its line at y = 39. The row
    // must have its final size, as the line is placed from the current bounds.
    auto line = std::make_shared<View>(Rect::make(0, row.bounds().height() - 1, row.bounds().width(), 1));
    line->setBackgroundColor(GlobalFunction::getColorFromR(210, 210, 210));
    row.addSubview(line);
}

void ConfiSettingView::initEvents() {
    for (const RowSpec& spec : kRows) setTapActionDirect(*((*this).*(spec.row)), spec.action);
    // The taps sit on the icon and the label separately; the box around them gets none.
    setTapActionDirect(*iconImgV, [] { EtyModal::naviToLogin(); });
    setTapActionDirect(*loginLb, [] { EtyModal::naviToLogin(); });
}

void ConfiSettingView::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    // The link is read when the button is pressed, so setTempDownLoadLink has to be called before
    // then. Alerts with another tag are ignored.
    if (alert.tag() == 0 && buttonIndex != alert.cancelButtonIndex())
        GlobalFunction::openUrl(tempDownLoadLink_);
}
