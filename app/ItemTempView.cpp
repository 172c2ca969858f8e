/*
 * Assembles the traffic panel and feeds two parts of it from the server: the count box and the
 * rolling ticker. The builder makes the fixed parts; initView adds the ticker, sets itself as its
 * delegate and calls initEvents, which wires the tiles and starts both requests through getData.
 * Count records go to setEventCountWithList and events to setRollingInfoList. A selected event
 * comes back from the ticker through eventRollControlSelectedEvent and is shown in an alert. Both
 * request callbacks hold the panel weakly, so an answer that comes after the panel has gone is
 * dropped.
 */
#include "app/ItemTempView.h"

#include "api/GlobalDatas.h"
#include "events/EventRollControl.h"
#include "model/EtyEvent.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/CommonView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"

#include <typeinfo>

using namespace platform;

namespace {

constexpr double kBoxRadius = 6;

std::shared_ptr<Label> label(Rect frame, const std::string& text, Font font, Color colour) {
    auto made = std::make_shared<Label>(frame);
    made->setText(text);
    made->setFont(font);
    made->setTextColor(colour);
    made->setBackgroundColor(Color::clear());
    return made;
}

std::shared_ptr<View> box(Rect frame) {
    auto made = std::make_shared<View>(frame);
    made->setBackgroundColor(Color{1, 1, 1, 0.92});
    made->layer().setCornerRadius(kBoxRadius);
    made->layer().setBorderColor(GlobalFunction::getColorFromR(210, 210, 210));
    made->layer().setBorderWidth(1);
    return made;
}

// The picture is centred over the caption: a tile 145 wide puts it at (145 - 48) / 2 = 48.5.
std::shared_ptr<View> tile(Rect frame, const char* image, const std::string& title) {
    auto made = box(frame);
    auto picture = std::make_shared<ImageView>(imageNamed(image));
    picture->setFrame(Rect::make((frame.width() - 48) / 2, 8, 48, 48));
    made->addSubview(picture);
    auto caption =
        label(Rect::make(0, 60, frame.width(), 20), title, Font::systemFont(14), Color::white(0.2, 1));
    caption->setTextAlignment(TextAlignment::Center);
    made->addSubview(caption);
    return made;
}

// One count of the count box: its name above, the number below.
std::shared_ptr<Label> countColumn(View& parent, double x, const std::string& title) {
    auto name = label(Rect::make(x, 6, 150, 18), title, Font::systemFont(13), Color::white(0.4, 1));
    name->setTextAlignment(TextAlignment::Center);
    parent.addSubview(name);
    auto number = label(Rect::make(x, 24, 150, 24), "", Font::boldSystemFont(20), Color::white(0.2, 1));
    number->setTextAlignment(TextAlignment::Center);
    parent.addSubview(number);
    // Just the number label is returned, because its text changes later; the name label is kept by
    // the parent alone.
    return number;
}

void buildItemTempView(NibObjects& objects) {
    auto panel = std::make_shared<ItemTempView>();
    panel->setFrame(Rect::make(0, 0, 320, 416));
    panel->helperLineView = std::make_shared<View>(Rect::make(160, 0, 1, 416));
    panel->simPicView = tile(Rect::make(10, 10, 145, 86), "mainBtn_SimPic", "路况简图");
    panel->cctvView = tile(Rect::make(165, 10, 145, 86), "mainBtn_CCTV", "路况监控");
    panel->vmsView = tile(Rect::make(10, 104, 145, 86), "mainBtn_VMS", "情报板");
    panel->mapInfoView = tile(Rect::make(165, 104, 145, 86), "mainBtn_Navi", "路况地图");
    // The box is 300 wide and split into two columns of 150, which start at 0 and 150.
    panel->eventStatusContainerV = box(Rect::make(10, 198, 300, 54));
    panel->num1Lb = countColumn(*panel->eventStatusContainerV, 0, "突发事件");
    panel->num3Lb = countColumn(*panel->eventStatusContainerV, 150, "报料");
    panel->eventContainerView = box(Rect::make(10, 260, 300, 104));
    // This box takes up the extra height when the panel grows, while the button's flexible top
    // margin keeps it at the bottom. If the panel gets 44 points taller, the box goes from 104 to
    // 148 and ends at 408, and the button moves from 372 to 416, so the gap of 8 stays.
    panel->eventContainerView->setAutoresizingMask(AutoresizingFlexibleHeight);
    panel->eventContainerView->setClipsToBounds(true);
    panel->btnSetting = std::make_shared<Button>(Rect::make(10, 372, 300, 36));
    panel->btnSetting->setTitle("设置");
    panel->btnSetting->setBackgroundImage(imageNamed("panelButton"));
    panel->btnSetting->setAutoresizingMask(AutoresizingFlexibleTopMargin);
    // The cast brings the button to the View pointer type of the other parts, so that the list has
    // one element type.
    for (const auto& part : {panel->helperLineView, panel->simPicView, panel->cctvView, panel->vmsView,
                             panel->mapInfoView, panel->eventStatusContainerV, panel->eventContainerView,
                             std::static_pointer_cast<View>(panel->btnSetting)})
        panel->addSubview(part);
    objects.addTopLevelObject(panel);
}

const NibRegistration kItemTempViewLayout{ItemTempView::kClassName, buildItemTempView};

// The panel shows on a page of its own, below a bar titled like the home page's feature.
const ScreenRegistration kItemTempViewScreen{ItemTempView::kClassName, [] {
                                                 auto page = std::make_shared<CommonView>();
                                                 page->setTitleString("交通信息");
                                                 page->setBackgroundColor(Color::fromRGBA255(226, 234, 242));
                                                 // If the panel cannot be made, the page is still
                                                 // pushed, with its title and an empty body.
                                                 if (auto panel = ItemTempView::initView()) {
                                                     // The builder's frame of 320 by 416 is replaced by
                                                     // the page's bounds; the autoresizing masks set
                                                     // while building spread the difference.
                                                     panel->setFrame(page->bounds());
                                                     setFullAdjust(*panel);
                                                     page->addSubview(panel);
                                                 }
                                                 GlobalNaviAction::PushComView(page);
                                             }};

}  // namespace

std::shared_ptr<ItemTempView> ItemTempView::initView() {
    auto panel = inits<ItemTempView>();
    if (!panel) return nullptr;
    // The line is taken out of the view tree, but the member still holds it.
    panel->helperLineView->removeFromSuperview();
    panel->rollControlView = std::make_shared<EventRollControl>(panel->eventContainerView->bounds());
    // The ticker is made at the container's size of the moment. The container can grow later, when
    // the panel gets its page's bounds, and the ticker has to follow.
    setFullAdjust(*panel->rollControlView);
    // The delegate is handed over as a plain pointer, while the panel holds the ticker by
    // shared_ptr.
    panel->rollControlView->setMydelegate(panel.get());
    panel->rollControlView->setBackgroundColor(Color::clear());
    panel->eventContainerView->addSubview(panel->rollControlView);
    clearColor(*panel);
    // Comes last because it ends in UpdateRollInfo, which dereferences rollControlView.
    panel->initEvents();
    return panel;
}

void ItemTempView::initEvents() {
    // The tile actions capture nothing, so the tiles do not hold the panel that owns them.
    setTapActionDirect(*simPicView, [] { EtyModal::naviToSimPic(); });
    setTapActionDirect(*cctvView, [] { EtyModal::naviToCCTV(); });
    setTapActionDirect(*vmsView, [] { EtyModal::naviToVMS(); });
    setTapActionDirect(*mapInfoView, [] { EtyModal::naviToMap(); });
    getData();
}

void ItemTempView::getData() {
    getEventCount();
    UpdateRollInfo();
}

void ItemTempView::getEventCount() {
    // Old counts are blanked before asking, so they do not pass for fresh ones while the request
    // runs. They stay blank unless a matching record arrives.
    num1Lb->setText("");
    num3Lb->setText("");
    eventStatusContainerV->setHidden(false);
    GlobalDatas::getBroadCastEventCount({.completed = [weak = weakOf(*this)](Json list) {
        if (auto self = weak.lock()) {
            self->eventStatusContainerV->setHidden(false);
            self->setEventCountWithList(list);
        }
    }});
}

// Records may come in any order, and those of another type are skipped. A type missing from the
// list leaves its label as it was; if a type comes twice, the later record wins.
void ItemTempView::setEventCountWithList(const Json& list) {
    for (const Json& record : list.items()) {
        const std::string type = GlobalFunction::getSaveString(record["MESSAGETYPE"]);
        const std::string number = GlobalFunction::getSaveString(record["NUM"]);
        if (type == "突发事件") {
            // An empty number counts as zero. Both "" and "0" show "0" in blue, while "3" shows
            // "3" in red.
            const bool none = number.empty() || number == "0";
            num1Lb->setTextColor(none ? GlobalFunction::getColorFromR(76, 154, 196) : Color{1, 0, 0, 1});
            num1Lb->setText(none ? "0" : number);
        } else if (type == "报料") {
            // Shown as received: an empty number leaves this label empty and is not turned into
            // "0".
            num3Lb->setText(number);
        }
    }
}

// A failed request leaves the ticker stopped, with nothing on it.
void ItemTempView::UpdateRollInfo() {
    // Stopped before the request, so old events do not roll on while the new ones are fetched.
    rollControlView->stopRoll();
    GlobalDatas::getBroadCastEvent({.completed = [weak = weakOf(*this)](SharedRecordList<EtyEvent> events) {
        auto self = weak.lock();
        if (self && events) self->setRollingInfoList(*events);
    }});
}

void ItemTempView::setRollingInfoList(std::vector<std::shared_ptr<EtyEvent>> list) {
    // The list comes by value and is moved into the member; the event objects themselves are
    // shared with the caller, not copied.
    rollingInfoList_ = std::move(list);
    // This method can also be called while the ticker is rolling, so the order is stop, replace
    // the list, start again.
    rollControlView->stopRoll();
    rollControlView->setEventList(rollingInfoList_);
    rollControlView->beginRoll();
}

void ItemTempView::eventRollControlSelectedEvent(const EtyEvent& event) {
    auto alert =
        std::make_shared<AlertView>("", GlobalFunction::getSaveString(event.content), nullptr, "返回");
    alert->show();
    for (const auto& part : alert->subviews()) {
        View& shown = *part;
        // typeid compares the exact class, so a class derived from Label keeps its own alignment,
        // which a dynamic_cast would not tell apart. After the match the static_cast is certain to
        // be right.
        if (typeid(shown) == typeid(Label)) static_cast<Label&>(shown).setTextAlignment(TextAlignment::Left);
    }
}
