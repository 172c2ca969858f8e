/*
 * Rolls through a list of events by swapping two panes. `beginRoll` fills them through `present`,
 * which schedules `roll`; the end of that animation calls `stopHandle`, which swaps the panes'
 * roles and calls `present` again, so the cycle feeds itself. `currentIndex` moves on when the
 * panes are filled, `currentindex2` when a roll starts. Set the list before `beginRoll`, since an
 * empty one shows the overlay and schedules nothing. After `pause` a roll under way still finishes
 * but schedules no other.
 */
#include "events/EventRollControl.h"

#include "events/EventCategoryTags.h"
#include "events/EventRollControlDelegate.h"
#include "model/GlobalFunction.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

constexpr const char* kIconRoom = "                  ";  // 18 spaces before the text, beside the icon
constexpr const char* kIconNames[] = {"newCrossTime1", "newCrossTime2", "newCrossTime3"};
constexpr double kLabelInset = 10;  // on the left and the right of the words alike
constexpr double kLabelTop = 5;

Rect labelFrame(Size pane) {
    return Rect::make(kLabelInset, kLabelTop, pane.width - 2 * kLabelInset, pane.height);
}

Color textColour() {
    return GlobalFunction::getColorFromR(0, 124, 187);
}

std::shared_ptr<View> overlay(Rect bounds, const char* text) {
    auto view = std::make_shared<View>(bounds);
    view->setBackgroundColor(Color::clear());
    setFullAdjust(*view);
    auto label = std::make_shared<Label>(bounds);
    label->setBackgroundColor(Color::clear());
    label->setFont(Font::boldSystemFont(16));
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(textColour());
    label->setText(text);
    setFullAdjust(*label);
    view->addSubview(label);
    return view;
}

// The one pending roll of a control, cancelled by its key before another is scheduled.
DelayKey rollKey(const EventRollControl* control) {
    return {control, "roll", {}};
}

}  // namespace

EventRollControl::EventRollControl(Rect frame) : View(frame) {
    setClipsToBounds(true);
    setBackgroundColor(Color::clear());
    noDataView = overlay(bounds(), "暂无记录");
    offLineView = overlay(bounds(), "网络连接失败");
    const Size size = frame.size;
    rectCurrent = Rect::make(0, 0, size.width, size.height);
    rectNext = Rect::make(0, size.height, size.width, size.height);
    rectTop = Rect::make(0, -size.height, size.width, size.height);
    buildPane(viewFirst, lbFirst, imgVTemp, rectCurrent);
    buildPane(viewSecond, lbSecond, imgVTemp2, rectNext);
    setTapActionDirect(*viewFirst, [this] { proccessClick(); });
    setTapActionDirect(*viewSecond, [this] { proccessClick(); });
}

EventRollControl::~EventRollControl() {
    // The scheduled roll holds a bare `this`, so it must not outlive the control.
    cancelRoll();
}

void EventRollControl::buildPane(std::shared_ptr<View>& pane, std::shared_ptr<Label>& label,
                                 std::shared_ptr<ImageView>& icon, Rect frame) {
    pane = std::make_shared<View>(frame);
    pane->setBackgroundColor(Color::clear());
    label = std::make_shared<Label>(labelFrame(frame.size));
    // The icon is a subview of the label, which `showEvent` shrinks to its words; clipping would
    // cut an icon that is larger than they are.
    label->setClipsToBounds(false);
    label->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    label->setBackgroundColor(Color::clear());
    label->setTextColor(textColour());
    label->setNumberOfLines(3);
    label->setFont(Font::boldSystemFont(kFontSize));
    icon = std::make_shared<ImageView>(Rect::make(0, 0, 59.4, 16.2));
    icon->setContentMode(ContentMode::ScaleAspectFit);
    icon->setHidden(true);
    label->addSubview(icon);
    pane->addSubview(label);
    addSubview(pane);
}

void EventRollControl::setFrame(Rect frame) {
    View::setFrame(frame);
    if (!viewFirst) return;  // still being built
    const Size size = frame.size;
    rectCurrent = Rect::make(0, 0, size.width, size.height);
    rectNext = Rect::make(0, size.height, size.width, size.height);
    rectTop = Rect::make(0, -size.height, size.width, size.height);
    for (View* pane : {viewFirst.get(), viewSecond.get()}) {
        // In the middle of a roll the leaving pane is at `rectTop` and counts as off screen, so it
        // goes below, where `stopHandle` would put it anyway.
        const bool onScreen = pane->frame().minY() == 0;
        pane->setFrame(onScreen ? rectCurrent : rectNext);
    }
}

void EventRollControl::beginRoll() {
    imgVTemp->setHidden(false);
    imgVTemp2->setHidden(false);
    continueGo = true;
    isOdd = true;
    clear();
    totalCount = std::int64_t(eventList.size());
    if (eventList.empty()) {
        noDataView->setFrame(bounds());
        addSubview(noDataView);
        return;
    }
    ViewAnimation::animate(kRollDuraction, [this] {
        viewFirst->setFrame(rectCurrent);
        viewSecond->setFrame(rectNext);
    });
    currentindex2 = 1;
    present();
}

void EventRollControl::stopRoll() {
    // A roll under way compares this number at its end and, finding it changed, leaves the panes
    // where `clear` puts them.
    ++rollRun_;
    continueGo = false;
    currentIndex = 0;
    currentindex2 = 0;
    clear();
    cancelRoll();
}

void EventRollControl::pause() {
    isPause = true;
    cancelRoll();
}

void EventRollControl::resume() {
    isPause = false;
    roll();
}

void EventRollControl::resume(std::int64_t index) {
    isPause = false;
    currentIndex = index;
    currentindex2 = index;
    roll();
}

void EventRollControl::resumeSlow() {
    isPause = false;
    scheduleRoll(kStaySecond / 2);
}

void EventRollControl::setOfflineState() {
    clear();
    offLineView->setFrame(bounds());
    addSubview(offLineView);
}

void EventRollControl::clear() {
    lbFirst->setText("");
    lbSecond->setText("");
    viewFirst->setFrame(rectNext);
    viewSecond->setFrame(rectNext);
    noDataView->removeFromSuperview();
    offLineView->removeFromSuperview();
}

std::int64_t EventRollControl::getCurrentIndex() const {
    // With three events, 2 means that event 1 is on screen and 0 that event 2, the last, is. When
    // both values are 0 the result is -1.
    return currentindex2 > 0 ? currentindex2 - 1 : totalCount - 1;
}

std::string EventRollControl::getShowText(const EtyEvent& event) {
    const std::string text = GlobalFunction::getSaveString(event.content);
    if (!EventCategoryTags::leadingTag(text)) return text;
    return kIconRoom + std::string(EventCategoryTags::withoutLeadingTag(text));
}

std::string EventRollControl::getImgNameByConvertType(const EtyEvent& event) {
    const auto tag = EventCategoryTags::leadingTag(GlobalFunction::getSaveString(event.content));
    // Tags count from 1 and the array from 0: a text that begins with "【缓慢路段】" has tag 2 and gets
    // "newCrossTime2".
    return tag ? kIconNames[*tag - 1] : "";
}

// The list may have changed since the last step: the indexes are kept inside it.
void EventRollControl::present() {
    if (!continueGo || eventList.empty()) return;
    totalCount = std::int64_t(eventList.size());
    if (currentIndex < 0 || currentIndex >= totalCount) currentIndex = 0;
    // With three events and `currentIndex` at 2, event 2 goes to the pane on screen, the index
    // wraps to 0 and event 0 goes to the waiting pane. A single event fills both panes and so
    // follows itself. The list's entries must not be null, as they are dereferenced below.
    const auto& current = eventList[size_t(currentIndex)];
    currentIndex = currentIndex < totalCount - 1 ? currentIndex + 1 : 0;
    const auto& next = eventList[size_t(currentIndex)];
    showEvent(isOdd ? *lbFirst : *lbSecond, isOdd ? *imgVTemp : *imgVTemp2, *current);
    showEvent(isOdd ? *lbSecond : *lbFirst, isOdd ? *imgVTemp2 : *imgVTemp, *next);
    if (!isPause) scheduleRoll(kStaySecond);
}

void EventRollControl::showEvent(Label& label, ImageView& icon, const EtyEvent& event) {
    label.setText(getShowText(event));
    const std::string iconName = getImgNameByConvertType(event);
    icon.setImage(iconName.empty() ? nullptr : imageNamed(iconName));
    // `sizeToFit` left the label at the size of its last message; without the full frame first, a
    // longer text would wrap at the width of a shorter one.
    label.setFrame(labelFrame((label.superview() ? label.superview()->bounds() : bounds()).size));
    label.sizeToFit();
}

void EventRollControl::roll() {
    if (eventList.empty()) return;
    cancelRoll();
    if (!continueGo || isPause) return;
    View& leaving = paneOnScreen();
    View& coming = paneWaiting();
    // The animation may end after the control is gone, so its end holds a weak reference, together
    // with the count of stops at the start.
    ViewAnimation::animate(
        kRollDuraction,
        [&] {
            leaving.setFrame(rectTop);
            coming.setFrame(rectCurrent);
        },
        [weak = weakOf(*this), run = rollRun_](bool) {
            auto self = weak.lock();
            if (self && self->rollRun_ == run) self->stopHandle();
        });
    // Done as the roll starts, so `getCurrentIndex` names the incoming message during the roll,
    // while `currentIndex` waits for `present`.
    configerateIndex2();
}

void EventRollControl::configerateIndex2() {
    totalCount = std::int64_t(eventList.size());
    currentindex2 = currentIndex < totalCount - 1 ? currentIndex + 1 : 0;
}

// A roll that a stop overtook ends where the stop put its panes.
void EventRollControl::stopHandle() {
    // Taken before `isOdd` flips, this is the pane that left at the top; from `rectNext` it can
    // come in from below next time.
    paneOnScreen().setFrame(rectNext);
    if (!continueGo) return;
    isOdd = !isOdd;
    present();
}

void EventRollControl::scheduleRoll(double delay) {
    // Replaces a roll already waiting, so at most one is pending whether `present` or `resumeSlow`
    // asked for it.
    cancelRoll();
    RunLoop::main().performAfterDelay(rollKey(this), delay, [this] { roll(); });
}

void EventRollControl::cancelRoll() {
    RunLoop::main().cancelPerform(rollKey(this));
}

// The pane on screen holds the event before the one waiting.
void EventRollControl::proccessClick() {
    // With three events and event 0 waiting, the index is 2. It is checked against the list
    // itself, which may have been replaced by a shorter one since `totalCount` was set.
    const std::int64_t index = currentIndex > 0 ? currentIndex - 1 : totalCount - 1;
    if (!mydelegate || index < 0 || index >= std::int64_t(eventList.size())) return;
    mydelegate->eventRollControlSelectedEvent(*eventList[size_t(index)]);
}
