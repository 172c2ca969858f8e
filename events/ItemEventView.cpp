/*
 * Builds the events screen and runs its paging and its reading aloud. A tab change scrolls the
 * pager, whose page callback marks the tab and calls proccessWithIndx to load the page and set the
 * title. Reading is a chain: speakAction stores the items of the current page and speaks the
 * first, and onCompleted speaks the next until the list ends. speakingUtterance_ ties the
 * synthesizer's callbacks to that chain, and stopSpeak clears it to end a reading. Pages are made
 * through pageOnFirstUse, which needs pageV to exist.
 */
#include "events/ItemEventView.h"

#include "events/ItemEventAccidentView.h"
#include "events/ItemEventBroadCastView.h"
#include "events/ItemEventConstructionView.h"
#include "events/ItemEventMsgPushView.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/services/speech/SpeechSynthesizer.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/ComTab.h"
#include "ui/CommonController.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/PageScrollView.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"
#include "ui/ZelHudView.h"
#include "ui/ZelTogBtn.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr double kTabHeight = 49;

// The tabs in order: title and icon.
struct TabRow {
    const char* title;
    const char* icon;
};
// pageAt and kNewsTitle pick rows by subscript, so moving a row here means changing those
// subscripts too.
constexpr TabRow kTabs[] = {{"路况播报", "ic_tab_broadcast"},
                            {"突发事件", "ic_tab_event"},
                            {"计划施工", "ic_tab_planevent"},
                            {"交通新闻", "ic_tab_push"}};
constexpr const char* kNewsTitle = kTabs[3].title;

// The screen reads events aloud; a story is read by its summary.
EtyEventList readAloudItems(const EtyNewsList& stories) {
    // Wrapping the summaries as events lets news go through the same speaking code as the event
    // pages. A story must not be null.
    EtyEventList items;
    for (const auto& story : stories) items.push_back(EtyEvent::createNew(story->subTitle));
    return items;
}

void buildItemEventView(NibObjects& objects) {
    const double height = GlobalFunction::checkIsIPhone5State() ? 504 : 416;
    auto screen = std::make_shared<ItemEventView>();
    screen->setFrame(Rect::make(0, 0, 320, height));
    screen->setBackgroundColor(Color{1, 1, 1, 1});
    // The two areas share the height: of 504, topv takes 455 and bottomV the last 49. On a resize
    // topv stretches, while bottomV keeps its height and stays at the bottom edge.
    screen->topv = std::make_shared<View>(Rect::make(0, 0, 320, height - kTabHeight));
    screen->topv->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    screen->bottomV = std::make_shared<View>(Rect::make(0, height - kTabHeight, 320, kTabHeight));
    screen->bottomV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    screen->addSubview(screen->topv);
    screen->addSubview(screen->bottomV);
    objects.addTopLevelObject(screen);
}

const NibRegistration kItemEventViewLayout{ItemEventView::kClassName, buildItemEventView};

const ScreenRegistration kItemEventViewScreen{
    ItemEventView::kClassName, [] { GlobalNaviAction::PushComView(ItemEventView::initView()); }};

SpeechSynthesizer& synthesizer() {
    return SpeechSynthesizer::shared();
}

}  // namespace

std::shared_ptr<ItemEventView> ItemEventView::initView() {
    auto screen = inits<ItemEventView>();
    // initUIAndEvents dereferences topv and bottomV, so the layout must have been built first.
    if (screen) screen->initUIAndEvents();
    return screen;
}

ItemEventView::~ItemEventView() {
    // If another object has become the delegate since, its speech and its callbacks are left
    // alone. Otherwise the synthesizer must forget this screen before the object is gone.
    if (synthesizer().delegate() != this) return;
    if (speakingUtterance_) synthesizer().stopSpeaking();
    synthesizer().setDelegate(nullptr);
}

void ItemEventView::initUIAndEvents() {
    ComTab::Images icons;
    for (const TabRow& tab : kTabs) {
        attachTitles.emplace_back(tab.title);
        icons.push_back(imageNamed(tab.icon));
    }
    clearColor(*topv);
    bottomTab = std::make_shared<ComTab>(bottomV->bounds(), attachTitles, icons, this);
    setFullAdjust(*bottomTab);
    bottomV->addSubview(bottomTab);
    // The pager comes after the strip because it takes its page count from attachTitles, and
    // before the loop below because pageOnFirstUse returns null without it.
    pageV = std::make_shared<PageScrollView>(topv->bounds(), std::int64_t(attachTitles.size()));
    pageV->getPageControl().removeFromSuperview();
    setFullAdjust(*pageV);
    adjustAddSubView(*topv, pageV);
    pageV->selectPageBlock = [this](std::int64_t index) {
        bottomTab->setIndex(index, true, false);
        proccessWithIndx(int(index));
    };
    // The page views are made here, but their data waits for proccessWithIndx. A page that could
    // not be made is skipped, and the others keep their own index.
    for (size_t index = 0; index < attachTitles.size(); ++index) {
        if (auto page = pageViewAt(int(index))) pageV->addView(page, std::int64_t(index));
    }
    // Loads the first tab directly, without relying on a page change to report it.
    proccessWithIndx(0);
}

void ItemEventView::initComponents() {
    synthesizer().setDelegate(this);
    synthesizer().setParameter("50", SpeechSynthesizer::kSpeed);
    synthesizer().setParameter("100", SpeechSynthesizer::kVolume);
    synthesizer().setParameter("cmn", SpeechSynthesizer::kVoiceName);  // the standard Mandarin voice
    // The x of 276 plus the width of 44 ends at 320, the right edge of the layout.
    const double top = GlobalFunction::checkisIos7() ? 20 : 0;
    // Selected means reading: the picture then offers to turn the sound off.
    togVioce = std::make_shared<ZelTogBtn>(Rect::make(276, top, 44, 44), imageNamed("HomeSoundOff"),
                                           imageNamed("HomeSoundOn"));
    togVioce->setType(1);
    togVioce->togSelect = [this](bool selected) {
        if (selected) {
            speakAction();
        } else {
            stopSpeak();
        }
    };
    // The toggle sits in the host controller's view, outside the pager, so it does not scroll with
    // the pages. Without a host it exists but is not added to a view.
    if (CommonController* host = parentNaviCommoncontroller()) host->view()->addSubview(togVioce);
}

// Goes by title, not by position alone. The news tab also gives null here, because its page is not
// an EventListPage; callers then ask isNewsTab. The screen's own member keeps the page alive, so
// the raw pointer must not outlive the screen.
EventListPage* ItemEventView::pageAt(int index) {
    if (index < 0 || size_t(index) >= attachTitles.size()) return nullptr;
    const std::string& title = attachTitles[size_t(index)];
    if (title == kTabs[0].title) return getSubBroadCastV().get();
    if (title == kTabs[1].title) return getSubAccidentV().get();
    if (title == kTabs[2].title) return getSubConstructionV().get();
    return nullptr;
}

bool ItemEventView::isNewsTab(int index) const {
    return index >= 0 && size_t(index) < attachTitles.size() && attachTitles[size_t(index)] == kNewsTitle;
}

std::shared_ptr<View> ItemEventView::pageViewAt(int index) {
    // shared_from_this shares the ownership the member already has; a new shared_ptr from the raw
    // pointer would delete the page twice.
    if (EventListPage* page = pageAt(index)) return std::static_pointer_cast<View>(page->shared_from_this());
    if (isNewsTab(index)) return getSubMsgPushV();
    return nullptr;
}

EtyEventList ItemEventView::speakItemsAt(int index) {
    if (EventListPage* page = pageAt(index)) return page->getSpeakData();
    const auto news = isNewsTab(index) ? getSubMsgPushV() : nullptr;
    return news ? readAloudItems(news->getSpeakData()) : EtyEventList{};
}

// Takes the member by reference, so the page made is kept and later calls return the same one. If
// initView gives null the member stays empty, and the next call tries again.
template <class Page>
std::shared_ptr<Page> ItemEventView::pageOnFirstUse(std::shared_ptr<Page>& page) {
    if (!page && pageV) {
        page = Page::initView();
        if (page) {
            page->setFrame(pageV->bounds());
            setFullAdjust(*page);
        }
    }
    return page;
}

std::shared_ptr<ItemEventBroadCastView> ItemEventView::getSubBroadCastV() {
    return pageOnFirstUse(subBroadCastV);
}
std::shared_ptr<ItemEventAccidentView> ItemEventView::getSubAccidentV() {
    return pageOnFirstUse(subAccidentV);
}
std::shared_ptr<ItemEventConstructionView> ItemEventView::getSubConstructionV() {
    return pageOnFirstUse(subConstructionV);
}
std::shared_ptr<ItemEventMsgPushView> ItemEventView::getSubMsgPushV() {
    return pageOnFirstUse(subMsgPushV);
}

void ItemEventView::proccessWithIndx(int index) {
    EventListPage* page = pageAt(index);
    const auto news = isNewsTab(index) ? getSubMsgPushV() : nullptr;
    if (page) {
        page->tryGetData();
    } else if (news) {
        news->tryGetData();
    } else {
        // An index without a page leaves the reading and the title as they are. Past this point
        // the index is known to lie within attachTitles.
        return;
    }
    stopSpeak();
    setTitleString(attachTitles[size_t(index)]);
}

// The strip announces its first tab while it is being built, before there is a pager to scroll.
void ItemEventView::ComTabSelectedChanged(std::int64_t index) {
    // Reading ends at once, without waiting for the pager to report the new page.
    stopSpeak();
    if (pageV) pageV->scrollToIndex(int(index));
}

void ItemEventView::speakAction() {
    EtyEventList items = pageV ? speakItemsAt(int(pageV->getCurrentIndex())) : EtyEventList{};
    if (items.empty()) {
        EtyModal::proccessQueryWithAlertContent("没有数据播放");
        return;
    }
    // The toggle stays in its processing state until onSpeakBegin or stopSpeak ends it. It is used
    // unchecked, so initComponents must have run.
    togVioce->setProccessing();
    tempSpeakList = std::move(items);
    tempCurrentSpeakingEty = tempSpeakList.front();
    speak(tempCurrentSpeakingEty);
}

void ItemEventView::speak(const std::shared_ptr<EtyEvent>& item) {
    // The id is kept because both callbacks compare against it; item must not be null.
    speakingUtterance_ = synthesizer().startSpeaking(createTextByEvent(*item));
}

void ItemEventView::stopSpeak() {
    tempCurrentSpeakingEty.reset();
    tempSpeakList.clear();
    if (togVioce) togVioce->setProccessingDoneWithSelected(false);
    if (speakingUtterance_) {
        // Cleared before the synthesizer is stopped, so a completion reported for the stopped item
        // no longer matches in onCompleted and cannot start the next one. With no utterance of its
        // own, the screen does not touch the synthesizer.
        speakingUtterance_.reset();
        synthesizer().stopSpeaking();
    }
}

void ItemEventView::backAction() {
    stopSpeak();
    CommonView::backAction();
}

std::string ItemEventView::createTextByEvent(const EtyEvent& event) {
    // Nothing is put between the two: remark "A" and content "B" read as "AB".
    return GlobalFunction::getSaveString(event.remark) + GlobalFunction::getSaveString(event.content);
}

void ItemEventView::onSpeakBegin(SpeechSynthesizer&, UtteranceId id) {
    // The toggle turns to selected when speech really starts; a late start of an earlier utterance
    // is ignored.
    if (id == speakingUtterance_ && togVioce) togVioce->setProccessingDoneWithSelected(true);
}

// A failed item ends like a finished one: the next is read, or reading stops after the last. Speech
// that cannot be heard at all stops the reading and says so once, instead of failing item by item.
void ItemEventView::onCompleted(SpeechSynthesizer&, UtteranceId id, const std::optional<std::string>& error) {
    // After stopSpeak the optional is empty and equals no id, so late completions end here.
    if (id != speakingUtterance_) return;
    speakingUtterance_.reset();
    if (error == SpeechSynthesizer::kCannotPlayError) {
        stopSpeak();
        ZelHudView::showWithStatus(kCannotPlayText);
        return;
    }
    // Compares pointers, so two events with the same words stay distinct. In a list of three,
    // finishing the first finds position 0 and reads position 1; finishing the third finds no
    // successor and stops.
    const auto at = std::ranges::find(tempSpeakList, tempCurrentSpeakingEty);
    if (at != tempSpeakList.end() && at + 1 != tempSpeakList.end()) {
        tempCurrentSpeakingEty = *(at + 1);
        speak(tempCurrentSpeakingEty);
    } else {
        stopSpeak();
    }
}
