/*
 * Draws a two-line hint with an arrow and switches it between a resting and a triggered state.
 * setIsUpState or setIsDownState comes first: it fixes the direction, the page name and the order
 * of the lines, which the later calls build on. The trigger calls then change the gesture text and
 * the arrow, while the page-state calls change the name line alone.
 */
#include "cameras/ItemNearScrollTipView.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/ViewFrame.h"

#include <numbers>

using namespace platform;

namespace {

// Also the top of the second line, so the two lines touch without overlapping.
constexpr double kLineHeight = 17;
constexpr double kTextLeft = 130;

std::shared_ptr<Label> makeLine(double size) {
    // The width leaves 10 points free at the right: 320 - 130 - 10 = 180.
    auto label = std::make_shared<Label>(Rect::make(kTextLeft, 0, 320 - kTextLeft - 10, kLineHeight));
    label->setFont(Font::systemFont(size));
    label->setTextColor(Color{1, 1, 1, 1});
    label->setBackgroundColor(Color::clear());
    return label;
}

// The arrow at the left of two lines of text, the group in the middle of the strip.
void buildItemNearScrollTipView(NibObjects& objects) {
    auto strip = std::make_shared<ItemNearScrollTipView>();
    strip->setFrame(Rect::make(0, 0, 320, ItemNearScrollTipView::kHeight));
    strip->setBackgroundColor(Color::clear());
    strip->imgTip = std::make_shared<ImageView>(Rect::make(kTextLeft - 32, 3, 20, 30));
    strip->imgTip->setImage(imageNamed("nearScrollTipArrow"));
    strip->imgTip->setContentMode(ContentMode::ScaleAspectFit);
    strip->lbName = makeLine(14);
    strip->lbPageName = makeLine(12);
    strip->lbPageName->setTextColor(Color::white(0.75, 1));
    for (const auto& part :
         std::initializer_list<std::shared_ptr<View>>{strip->imgTip, strip->lbName, strip->lbPageName})
        strip->addSubview(part);
    // The outlets repeat the members assigned above, under the same names.
    objects.setOutlet("imgTip", strip->imgTip);
    objects.setOutlet("lbName", strip->lbName);
    objects.setOutlet("lbPageName", strip->lbPageName);
    objects.addTopLevelObject(strip);
}

const NibRegistration kItemNearScrollTipViewLayout{ItemNearScrollTipView::kClassName,
                                                   buildItemNearScrollTipView};

}  // namespace

void ItemNearScrollTipView::setIsUpState() {
    // Set before the reset at the end, which reads it to choose the gesture text and the arrow's
    // angle.
    isUp_ = true;
    // Stored only; the name line changes at the next setNormalPageState or setNoPageState.
    stringNormal_ = "上一页";
    setTop(*lbName, 0);
    setTop(*lbPageName, kLineHeight);
    proccessTransNoTrigger();
}

void ItemNearScrollTipView::setIsDownState() {
    isUp_ = false;
    stringNormal_ = "下一页";
    // Mirrors the strip above: here the gesture line is on top and the page name below it.
    setTop(*lbName, kLineHeight);
    setTop(*lbPageName, 0);
    proccessTransNoTrigger();
}

void ItemNearScrollTipView::proccessTransNoTrigger() {
    setNoTriggerRreshWithAnimate(false);
}

// The arrow points the way the pull would now take the content: back for a release.
void ItemNearScrollTipView::setTriggerRresh() {
    // Repeated calls during one pull leave the text and the running turn alone.
    if (beenInTrigger_) return;
    lbPageName->setText("释放翻页");
    turnArrow(isUp_ ? std::numbers::pi : 0, true);
    beenInTrigger_ = true;
}

void ItemNearScrollTipView::setNoTriggerRresh() {
    // Skips a strip already at rest, so the arrow turns back once per trigger.
    if (beenInTrigger_) setNoTriggerRreshWithAnimate(true);
}

void ItemNearScrollTipView::setNoTriggerRreshWithAnimate(bool animated) {
    // The strip above asks for a pull down and the strip below for a pull up, hence the crossed
    // words.
    lbPageName->setText(std::string(isUp_ ? "下" : "上") + "拉翻页");
    // The resting angles are half a turn apart: 0 for the strip above, pi for the one below.
    // setTriggerRresh uses the opposite angle in each case.
    turnArrow(isUp_ ? 0 : std::numbers::pi, animated);
    beenInTrigger_ = false;
}

void ItemNearScrollTipView::setNoPageState() {
    lbName->setText(stringNormal_ + ":没有了");
}

void ItemNearScrollTipView::setNormalPageState() {
    lbName->setText(stringNormal_);
}

void ItemNearScrollTipView::turnArrow(double angle, bool animated) {
    // Sets an absolute rotation instead of adding to the current one, so repeated turns cannot
    // accumulate.
    const auto turn = [this, angle] { imgTip->setTransform(AffineTransform::makeRotation(angle)); };
    if (animated)
        ViewAnimation::animate(kTurnSeconds, turn);
    else
        turn();
}
