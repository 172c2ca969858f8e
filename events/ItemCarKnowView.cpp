/*
 * Takes the last five characters of a plate, puts the city's prefix before them and opens the
 * result page for the whole. The layout builder makes the plate row and the query button;
 * awakeFromNib adds the tips, which are placed by the button's frame; initView sets the input
 * limit and the tap handler. queryAction checks the plate's length and uses sending_ to keep a
 * second query from starting while one is unanswered. A touch on the number in the tips comes back
 * through the text view's delegate call and dials.
 */
#include "events/ItemCarKnowView.h"

#include "events/ItemCarKnowDetailView.h"
#include "model/GlobalFunction.h"
#include "model/ServedCity.h"
#include "platform/core/Text.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "ui/ButtonCategory.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ScreenRegistry.h"
#include "ui/WeakOf.h"
#include "ui/ZelTextField.h"

using namespace platform;

namespace {

constexpr double kLeft = 10;
constexpr double kCarKnowWidth = 300;
// The plate row spans y 20 to 66 and the button 84 to 126, so with kTipsGap the tips start at 156.
constexpr double kPlateTop = 20;
constexpr double kPlateHeight = 46;
constexpr double kPrefixWidth = 64;
constexpr double kQueryTop = 84;
constexpr double kQueryHeight = 42;
constexpr double kTipsGap = 30;
constexpr double kTipsRightMargin = 5;
constexpr double kTipsHeight = 100;
constexpr double kTipsPanelPadding = 6;

Color orange() {
    return GlobalFunction::getColorFromR(255, 138, 12);
}

// The plate row: the city's prefix on a blue plate, then the box the five characters are typed in.
std::shared_ptr<ZelTextField> addPlateRow(View& screen) {
    auto row = std::make_shared<View>(Rect::make(kLeft, kPlateTop, kCarKnowWidth, kPlateHeight));
    GlobalFunction::proccessLayerBorder(*row, Color{1, 1, 1, 1}, Color::fromRGBA255(200, 208, 218), 1, 4);
    screen.addSubview(row);
    auto prefix = std::make_shared<Label>(Rect::make(0, 0, kPrefixWidth, kPlateHeight));
    prefix->setText(ServedCity::kPlatePrefix);
    prefix->setFont(Font::boldSystemFont(20));
    prefix->setTextColor(Color{1, 1, 1, 1});
    prefix->setTextAlignment(TextAlignment::Center);
    prefix->setBackgroundColor(Color::fromRGBA255(28, 79, 160));
    row->addSubview(prefix);
    // The box starts 12 points after the prefix, at x = 76, and is 300 - 64 - 20 = 216 wide, which
    // leaves 8 points free at the row's right end.
    auto field = std::make_shared<ZelTextField>(
        Rect::make(kPrefixWidth + 12, 0, kCarKnowWidth - kPrefixWidth - 20, kPlateHeight));
    field->setFont(Font::boldSystemFont(20));
    field->setTextColor(Color::fromRGBA255(40, 48, 58));
    field->setPlaceholder("车牌号后五位");
    field->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    row->addSubview(field);
    return field;
}

std::shared_ptr<Button> addQueryButton(View& screen) {
    auto button = std::make_shared<Button>(Rect::make(kLeft, kQueryTop, kCarKnowWidth, kQueryHeight));
    button->setTitle("查询");
    button->setTitleFont(Font::boldSystemFont(17));
    button->setBackgroundColor(GlobalFunction::getColorFromR(0, 136, 177));
    button->layer().setCornerRadius(4);
    screen.addSubview(button);
    return button;
}

void buildItemCarKnowView(NibObjects& objects) {
    auto screen = std::make_shared<ItemCarKnowView>();
    screen->setFrame(Rect::make(0, 0, 320, GlobalFunction::checkIsIPhone5State() ? 504 : 416));
    screen->setBackgroundColor(Palette::formGround());
    // The screen keeps only weak pointers to the field and the button; the view tree owns them, so
    // they are gone once removed from it.
    screen->carNumberTF = addPlateRow(*screen);
    screen->queryBtn = addQueryButton(*screen);
    objects.addTopLevelObject(screen);
}

const NibRegistration kItemCarKnowViewLayout{ItemCarKnowView::kClassName, buildItemCarKnowView};

const ScreenRegistration kItemCarKnowViewScreen{
    ItemCarKnowView::kClassName, [] { GlobalNaviAction::PushComView(ItemCarKnowView::initView()); }};

TextStyle tipsStyle(const char* name, Color color) {
    return {name, Font::systemFont(15), color, 4};
}

// The style name must be one added to the tips view, and the text goes in as it is, without
// escaping.
std::string tagged(const std::string& style, const std::string& text) {
    return "<" + style + ">" + text + "</" + style + ">";
}

}  // namespace

std::shared_ptr<ItemCarKnowView> ItemCarKnowView::initView() {
    auto screen = inits<ItemCarKnowView>();
    if (!screen) return nullptr;
    screen->setTitleString("违法查询");
    if (auto field = screen->carNumberTF.lock()) {
        field->setInputCharType(2);
        // The same length that queryAction asks for, so a full box is what passes its check.
        field->setLimitLen(kTypedLength);
    }
    if (auto button = screen->queryBtn.lock())
        setClickAction(*button, [weak = weakOf(*screen)] {
            if (auto self = weak.lock()) self->queryAction();
        });
    return screen;
}

// The tips need the button's frame, so this must run after the layout builder has set queryBtn.
void ItemCarKnowView::awakeFromNib() {
    buildTipsView();
}

// Without a button there is nothing to line up with, and tipsView stays null.
void ItemCarKnowView::buildTipsView() {
    const auto button = queryBtn.lock();
    if (!button) return;
    const double left = button->frame().origin.x;
    // On the 320-point layout this gives x = 10, y = 156 and a width of 320 - 10 - 5 = 305. The
    // height is only a start value, replaced once the text is laid out.
    tipsView = std::make_shared<StyledTextView>(Rect::make(
        left, button->frame().maxY() + kTipsGap, bounds().size.width - left - kTipsRightMargin, kTipsHeight));
    tipsView->setBackgroundColor(Color::clear());
    tipsView->setDelegate(this);
    tipsView->setDefaultStyle(tipsStyle("", Color{0, 0, 0, 1}));
    tipsView->addStyle(tipsStyle("orange", orange()));
    tipsView->addStyle(tipsStyle("gray", Color::white(2.0 / 3.0, 1)));
    tipsView->addStyle(tipsStyle("phone", orange()));
    tipsView->setLinkStyleName("phone");
    // The number stands on both sides of the bar in the link, so the number shown and the number
    // dialled are the same.
    const std::string phone = ServedCity::kServicePhone;
    tipsView->setText(
        tagged("orange", "温馨提示：") + "\n<gray>1、目前限</gray>" +
        tagged("orange", ServedCity::kPlatePrefix) +
        "<gray>车辆查询违法信息；\n2、车辆实时信息以公安交警系统查询为准；\n3、如有疑问，可拨打</gray>" +
        tagged("orange", "客服电话：") + tagged("phone", phone + "|" + phone));
    // The panel lines up with the field and the button; the text keeps its padding inside the panel.
    const Rect panelSides = button->frame();
    // The text view reaches to x = 315 but the panel ends with the button at 310. The right inset
    // is therefore 315 - (310 - 6) = 11, which keeps the text between 16 and 304, six points
    // inside the panel on both sides.
    tipsView->setTextSideInsets(kTipsPanelPadding,
                                tipsView->frame().maxX() - (panelSides.maxX() - kTipsPanelPadding));
    // Has to follow the text, styles and insets, which decide how the lines wrap, and come before
    // the panel, which takes its height from the fitted frame.
    tipsView->fitToSuggestedHeight();
    // The panel is added before the tips so that it lies behind them.
    addTipsPanel(panelSides, tipsView->frame());
    addSubview(tipsView);
}

// The tips' orange and light grey are read easily only on a dark ground.
void ItemCarKnowView::addTipsPanel(Rect sides, Rect tips) {
    // The panel reaches 6 points above and below the tips, so it is 12 points taller than they
    // are.
    auto panel = std::make_shared<View>(Rect::make(sides.minX(), tips.origin.y - kTipsPanelPadding,
                                                   sides.width(), tips.size.height + 2 * kTipsPanelPadding));
    panel->setBackgroundColor(Palette::darkPanel());
    panel->layer().setCornerRadius(kTipsPanelPadding);
    // Only a backdrop: touches are meant for the tips and their link.
    panel->setUserInteractionEnabled(false);
    addSubview(panel);
}

// The result page asks the site as it is made; until the site has answered, a further tap asks nothing.
void ItemCarKnowView::queryAction() {
    if (sending_.isSending()) return;
    const auto field = carNumberTF.lock();
    const std::string plate = std::string(ServedCity::kPlatePrefix) + (field ? field->text() : "");
    // Lengths are counted in UTF-16 units, so a Chinese character of three UTF-8 bytes counts as
    // one. Four typed characters are refused, and so is a missing field, which counts as empty.
    // Only the length is checked here, not which characters were typed.
    if (utf16Length(plate) != utf16Length(ServedCity::kPlatePrefix) + kTypedLength) {
        GlobalFunction::alertDirect("请输入正确的车牌号码");
        return;
    }
    // The guard begins only after the length check, so a refused plate does not block the next
    // tap. What begin() returns travels with the query and is run when the answer comes, or at
    // once if no page could be made.
    GlobalNaviAction::PushComView(ItemCarKnowDetailView::initViewWithCarNum(plate, sending_.begin()));
}

// The link's target names the number; a target written as a web address loses its scheme first.
void ItemCarKnowView::styledTextViewReceivedTouchOnLink(StyledTextView&, const std::string& target) {
    constexpr std::string_view kScheme = "http://";
    const std::string number = target.starts_with(kScheme) ? target.substr(kScheme.size()) : target;
    // A target that was nothing but the scheme leaves an empty number, and then no call is made.
    if (!number.empty()) GlobalFunction::callPhoneWithNum(number);
}
