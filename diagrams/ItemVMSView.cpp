/*
 * Builds a fixed page in code, a bordered board with two lines of text and a note under it, and
 * loads or updates nothing afterwards. The builder and the action that pushes the page are both
 * registered under the class name; initView itself adds only the title.
 */
#include "diagrams/ItemVMSView.h"

#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Autoresizing.h"
#include "platform/ui/view/Screen.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

using namespace platform;

namespace {

std::shared_ptr<Label> centredLabel(Rect frame, const std::string& text, Font font, Color colour) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

// A board in the style of the city's signs, with a line under it saying where their texts are read.
void buildItemVMSView(NibObjects& objects) {
    auto screen = std::make_shared<ItemVMSView>();
    // Only the height follows the device: a main screen 568 points high gives a page of 504, while
    // the width starts at 320.
    screen->setFrame(Rect::make(0, 0, 320, Screen::mainBounds().height() - 64));
    screen->setBackgroundColor(Color::white(0.1, 1));
    // At x = 30 and 260 wide, the board leaves 30 points on either side of the 320 point page.
    auto board = std::make_shared<View>(Rect::make(30, 60, 260, 110));
    board->setBackgroundColor(Color{0, 0, 0, 1});
    board->layer().setCornerRadius(6);
    board->layer().setBorderWidth(3);
    board->layer().setBorderColor(Color::white(0.35, 1));
    // Both labels are as wide as the board, so centring their text centres it on the board. The
    // first ends at y = 58 and the second starts at 62.
    board->addSubview(
        centredLabel(Rect::make(0, 18, 260, 40), "情报板", Font::boldSystemFont(30), Color{1, 0.76, 0.1, 1}));
    board->addSubview(centredLabel(Rect::make(0, 62, 260, 28), "文明驾驶 安全出行", Font::boldSystemFont(18),
                                   Color{0.2, 0.9, 0.3, 1}));
    // Extra width goes to the two margins and not to the board: on a page 380 wide each margin
    // grows from 30 to 60.
    board->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin);
    screen->addSubview(board);
    auto note = centredLabel(Rect::make(20, 190, 280, 40), "各路段情报板的实时内容请见首页“诱导板”",
                             Font::systemFont(13), Color::white(0.75, 1));
    note->setNumberOfLines(0);
    screen->addSubview(note);
    objects.addTopLevelObject(screen);
}

const NibRegistration kItemVMSViewLayout{ItemVMSView::kClassName, buildItemVMSView};

const ScreenRegistration kItemVMSViewScreen{ItemVMSView::kClassName,
                                            [] { GlobalNaviAction::PushComView(ItemVMSView::initView()); }};

}  // namespace

std::shared_ptr<ItemVMSView> ItemVMSView::initView() {
    auto screen = inits<ItemVMSView>();
    // Null goes on to the caller when the screen could not be made.
    if (!screen) return nullptr;
    screen->setTitleString("情报板");
    return screen;
}
