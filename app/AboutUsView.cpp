/*
 * Lays out the about page in code, fills in the version heading and runs a small state machine
 * that turns four swipes into the unveiling of the credits. The builder creates the parts;
 * awakeFromNib then joins them, starts the swipes and makes the view the source of its own two-row
 * table. tipStep holds the progress: -1 is idle, and 0, 1 and 2 follow a left, a right and an up
 * swipe. Each of these steps restarts one delayed reset on the main run loop, and beenShowName
 * shuts the machine down once the credits are visible.
 */
#include "app/AboutUsView.h"

#include "app/AboutUsCell.h"
#include "app/AboutUsCell1.h"
#include "app/AppInfoTexts.h"
#include "model/GlobalFunction.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/touch/GestureRecognizer.h"
#include "ui/Inits.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

// The table does not scroll, so its height has to equal the sum of the heights given by
// heightForRowAtIndexPath, or a row would be cut off. The frames below it are offsets from this
// sum.
constexpr double kTableHeight = AboutUsCell::kHeight + AboutUsCell1::kHeight;
// Scheduling and cancelling must use an equal key, so both get it from here.
const DelayKey kResetKey(const AboutUsView* view) {
    return {view, "setToOrign", ""};
}

std::shared_ptr<Label> textLabel(Rect frame, const std::string& text, Font font, Color colour) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(colour);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setBackgroundColor(Color::clear());
    return label;
}

// The version's news and the check button fit the short screen's 416 points without scrolling; only
// the hidden credits lie below.
void buildContent(AboutUsView& view) {
    auto& inner = *view.contentInnerView;
    view.vContentView = std::make_shared<View>(Rect::make(10, 10, 300, kTableHeight));
    view.table = std::make_shared<TableView>(view.vContentView->bounds());
    view.table->setScrollEnabled(false);
    view.table->setBackgroundColor(Color::clear());
    view.vContentView->addSubview(view.table);
    view.lbtip2 = textLabel(Rect::make(15, kTableHeight + 12, 290, 20), "", Font::boldSystemFont(15),
                            Color::white(0.15, 1));
    auto news =
        textLabel(Rect::make(15, kTableHeight + 34, 290, 60),
                  "· 交警微博：查看官方微博、发微博\n· 首页新增突发事件与报料数量\n· 意见反馈可留下邮箱",
                  Font::systemFont(14), Color::white(0.35, 1));
    view.buttonCheck = std::make_shared<Button>(Rect::make(15, kTableHeight + 98, 290, 36));
    view.buttonCheck->setTitle("已是最新版本");
    view.buttonCheck->setBackgroundImage(imageNamed("panelButton"));
    view.lbDevelopersNames = textLabel(Rect::make(15, kTableHeight + 142, 290, 40), AppInfoTexts::kCredits,
                                       Font::systemFont(13), GlobalFunction::getColorFromR(0, 118, 191));
    view.lbDevelopersNames->setHidden(true);
    for (const auto& part : std::initializer_list<std::shared_ptr<View>>{
             view.vContentView, view.lbtip2, news, view.buttonCheck, view.lbDevelopersNames})
        inner.addSubview(part);
}

void buildAboutUsView(NibObjects& objects) {
    auto view = std::make_shared<AboutUsView>();
    view->setFrame(Rect::make(0, 0, 320, 416));
    view->setBackgroundColor(GlobalFunction::getColorFromR(236, 240, 244));
    view->backSc = std::make_shared<ScrollView>(view->bounds());
    setFullAdjust(*view->backSc);
    // The lowest part, the credits, ends at kTableHeight + 142 + 40 = kTableHeight + 182, which
    // leaves 8 points under it.
    view->contentInnerView = std::make_shared<View>(Rect::make(0, 0, 320, kTableHeight + 190));
    buildContent(*view);
    view->addSubview(view->backSc);
    objects.addTopLevelObject(view);
}

const NibRegistration kAboutUsViewLayout{AboutUsView::kClassName, buildAboutUsView};

}  // namespace

std::shared_ptr<AboutUsView> AboutUsView::initView() {
    return inits<AboutUsView>();
}

AboutUsView::~AboutUsView() {
    // The delayed reset captures a bare this, so a pending one must not outlive the view.
    RunLoop::main().cancelPerformsOfTarget(this);
}

void AboutUsView::awakeFromNib() {
    tipStep = -1;
    beenShowName = false;
    // Without a short version the heading keeps its words and simply has no number between them.
    lbtip2->setText("版本 " + BundleInfo::main().shortVersion.value_or("") + " 中的新功能");
    // The builder fills contentInnerView but gives it no parent; its height sets the scroll range
    // here, before it joins the scroll view.
    backSc->setContentSize(size(*contentInnerView));
    setFullAdjust(*contentInnerView);
    backSc->addSubview(contentInnerView);
    GlobalFunction::proccessLayerBorder(*vContentView, Color{1, 1, 1, 1}, Color::white(0.7, 1), 1, 8);
    buttonCheck->setEnabled(false);
    // The loop further down visits only the recognizers present by then, so the swipes have to be
    // set before it.
    setSwipeLeftAction(*this, [this](GestureRecognizer*) { sLeft(); });
    setSwipeRightAction(*this, [this](GestureRecognizer*) { sRight(); });
    setSwipeUpAction(*this, [this](GestureRecognizer*) { sUp(); });
    setSwipeDownAction(*this, [this](GestureRecognizer*) { sDown(); });
    // The code is swiped over the page, which scrolls too: the swipes go along with the scrolling.
    for (const auto& swipe : gestureRecognizers())
        swipe->setShouldRecognizeSimultaneously(
            [](const GestureRecognizer&, const GestureRecognizer&) { return true; });
    table->setDataSource(this);
    table->setDelegate(this);
}

// Takes the state the swipe needs. For example, left then up calls step(1) while tipStep is 0, so
// the sequence falls back to -1 and needs a new left. The reset already scheduled is left pending,
// and the next accepted swipe replaces it through setTaps.
void AboutUsView::step(int expected, const char* name) {
    if (beenShowName) return;
    if (tipStep != expected) {
        tipStep = -1;
        return;
    }
    logMessage(name);
    tipStep = expected + 1;
    setTaps();
}

void AboutUsView::sLeft() {
    // A repeated left returns before setTaps, so it does not lengthen the wait: the 3 s still
    // count from the first left.
    if (beenShowName || tipStep != -1) return;  // a stray left keeps a sequence going
    step(-1, "left");
}

void AboutUsView::sRight() {
    step(0, "right");
}

void AboutUsView::sUp() {
    step(1, "up");
}

// The last swipe has no following state, so it bypasses step() and schedules nothing. The reset
// left over from the up swipe may still fire, but it only sets tipStep, which beenShowName has
// made irrelevant.
void AboutUsView::sDown() {
    if (beenShowName) return;
    if (tipStep != 2) {
        tipStep = -1;
        return;
    }
    logMessage("down");
    showNames();
}

void AboutUsView::setTaps() {
    // Only one reset may be pending. If left came at 0 s and right at 2 s, the first timer would
    // otherwise end the sequence at 3 s, just 1 s after the right.
    RunLoop::main().cancelPerform(kResetKey(this));
    RunLoop::main().performAfterDelay(kResetKey(this), kStepSeconds, [this] { setToOrign(); });
}

void AboutUsView::setToOrign() {
    logMessage("setToOrign");
    tipStep = -1;
}

void AboutUsView::showNames() {
    beenShowName = true;
    lbDevelopersNames->setHidden(false);
}

std::shared_ptr<TableViewCell> AboutUsView::cellForRowAtIndexPath(TableView& tableView, IndexPath path) {
    // The second identifier has to match the one AboutUsCell1 passes to its base constructor, or
    // its cells would not be found for reuse.
    std::shared_ptr<TableViewCell> cell =
        tableView.dequeueReusableCellWithIdentifier(path.row == 0 ? "AboutUs" : "AboutUs1");
    if (!cell)
        cell = path.row == 0 ? std::shared_ptr<TableViewCell>(AboutUsCell::inits()) : AboutUsCell1::inits();
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> AboutUsView::heightForRowAtIndexPath(TableView&, IndexPath path) {
    return path.row == 0 ? AboutUsCell::kHeight : AboutUsCell1::kHeight;
}
