/*
 * Builds the home page as a fixed view tree and then fills it: initView adds the pager and the
 * grid buttons and starts the requests for adverts and weather, whose boxes stay hidden until
 * there is data. Adverts go from getAd to configAdWithArray, which rebuilds the carousel; timed
 * turns and finished swipes both end in animateMoveTargetWithIndex, which updates title and dots.
 * Weather waits for a location fix first. Button taps reach openFeature, which opens screens by
 * name. The advert pages and titles both index attachAdList, so the carousel has to be rebuilt
 * whenever that list changes.
 */
#include "app/MainAppHomePageView.h"

#include "api/GlobalDatas.h"
#include "app/HomeBtnItemView.h"
#include "app/MainURLView.h"
#include "model/EtyAd.h"
#include "model/EtyModal.h"
#include "model/EtyWeather.h"
#include "model/GlobalFunction.h"
#include "model/QRV_LocationManager.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "ui/GlobalNaviAction.h"
#include "ui/HomeScrollPageControl.h"
#include "ui/ImageUrlView.h"
#include "ui/Inits.h"
#include "ui/OrvelPageScrollView.h"
#include "ui/PageScrollView3.h"
#include "ui/ScreenRegistry.h"
#include "ui/StringCategory.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"

using namespace platform;

namespace {

// The layout: the advert box across the top, the weather strip under it, and the grid of three columns
// and three rows on the first page (slots 1 to 9) and the rest on the second.
constexpr double kPageWidth = 320;
constexpr double kAdvertHeight = 140;
constexpr double kAdBarHeight = 28;
// The strip starts 6 below the advert's end at 140, and its box of 44 ends at 190, where the grid
// begins. On a short screen the advert loses 20 and the other two move up by 20, giving 120, 126
// and 170, so the distances hold. Change one of these values and the others have to follow.
constexpr double kWeatherTop = 146;
constexpr double kGridTop = 190;
// On a 480-point screen the advert box is shorter, so the grid and its dots still fit above the bottom.
constexpr double kShortScreenLift = 20;
constexpr double kRowHeight = 86;
constexpr int kColumns = 3;
constexpr int kSlotsOnFirstPage = 9;
constexpr double kTallScreenGridShift = 10;
constexpr double kDotsGap = 6;
// The advert dots keep clear of the title's box: four fit between it and the bar's right end, and with
// more adverts the four follow the shown one.
constexpr std::int64_t kMostAdvertDots = 4;
// The carousel's views and a few more: going round a handful of adverts fetches each picture once.
constexpr std::size_t kRecentAdvertPictures = 8;

// Slots count from 1 and fill the rows from the left; the modulo starts again at the top left on
// the second page. Slot 5 has place 4, so column 1 and row 1, at a top of 86; slot 10 has place 0,
// like slot 1. The width left over by three buttons is split into four equal gaps, two of them at
// the edges.
Rect slotFrame(int slot) {
    const int place = (slot - 1) % kSlotsOnFirstPage;
    const double gap = (kPageWidth - kColumns * HomeBtnItemView::kWidth) / (kColumns + 1);
    return Rect::make(gap + (place % kColumns) * (HomeBtnItemView::kWidth + gap),
                      (place / kColumns) * kRowHeight, HomeBtnItemView::kWidth, HomeBtnItemView::kHeight);
}

std::shared_ptr<Label> makeLabel(Rect frame, double size, Color colour, bool bold = false) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(bold ? Font::boldSystemFont(size) : Font::systemFont(size));
    label->setTextColor(colour);
    return label;
}

void buildAdvertBox(MainAppHomePageView& home, double lift) {
    const double advertHeight = kAdvertHeight - lift;
    home.adBackV = std::make_shared<View>(Rect::make(0, 0, kPageWidth, advertHeight));
    home.adBackV->setClipsToBounds(true);
    home.adBackV->setBackgroundColor(Color::fromRGBA255(214, 226, 240));
    home.adBarV =
        std::make_shared<ImageView>(Rect::make(0, advertHeight - kAdBarHeight, kPageWidth, kAdBarHeight));
    // The member is typed as a plain View; the cast is sound because an ImageView was stored in it
    // just above.
    std::static_pointer_cast<ImageView>(home.adBarV)->setImage(imageNamed("adBar"));
    // The bar lies over the carousel. With interaction off, a tap on it goes through to the advert
    // picture beneath.
    home.adBarV->setUserInteractionEnabled(false);
    home.adTitleLb = makeLabel(Rect::make(10, 0, 230, kAdBarHeight), 13, Color{1, 1, 1, 1});
    home.adBarV->addSubview(home.adTitleLb);
    home.adBackV->addSubview(home.adBarV);
    home.actV = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    home.actV->setCenter(home.adBackV->bounds().center());
    home.adBackV->addSubview(home.actV);
    home.addSubview(home.adBackV);
}

void buildWeatherBox(MainAppHomePageView& home, double lift) {
    // The box begins at 320 - 130 = 190 and ends at 310, which leaves 10 to the right edge.
    home.weatherBackV =
        std::make_shared<ImageView>(Rect::make(kPageWidth - 130, kWeatherTop - lift, 120, 44));
    std::static_pointer_cast<ImageView>(home.weatherBackV)->setImage(imageNamed("weatherBox"));
    home.weatherImgV = std::make_shared<ImageView>(Rect::make(4, 2, 40, 40));
    home.weatherLb = makeLabel(Rect::make(46, 4, 72, 18), 13, Color::fromRGBA255(30, 60, 96), true);
    home.temLb = makeLabel(Rect::make(46, 22, 72, 18), 12, Color::fromRGBA255(60, 84, 110));
    home.weatherBackV->addSubview(home.weatherImgV);
    home.weatherBackV->addSubview(home.weatherLb);
    home.weatherBackV->addSubview(home.temLb);
    home.addSubview(home.weatherBackV);
}

void buildGrid(MainAppHomePageView& home, double top) {
    // The grid has as many rows as columns, so kColumns also serves as the row count: 3 * 86 =
    // 258.
    const double gridHeight = kColumns * kRowHeight;
    // The height is cut to the room left above the page's bottom. With a page 460 high and a top
    // of 170 there are 290 left, so the full 258 is used.
    home.itemAllContainer = std::make_shared<View>(
        Rect::make(0, top, kPageWidth, std::min(gridHeight, home.bounds().height() - top)));
    // The two pages are not added to a parent here; initUIAndEvent puts them into the pager.
    home.itemContainerSub1 = std::make_shared<View>(Rect::make(0, 0, kPageWidth, gridHeight));
    home.itemContainerSub2 = std::make_shared<View>(Rect::make(0, 0, kPageWidth, gridHeight));
    // Containers are stored in slot order, so slot n is found at index n - 1. initUIAndEvent
    // relies on this when it places the buttons.
    for (int slot = 1; slot <= MainAppHomePageView::kButtonCount; ++slot) {
        auto container = std::make_shared<View>(slotFrame(slot));
        (slot <= kSlotsOnFirstPage ? home.itemContainerSub1 : home.itemContainerSub2)->addSubview(container);
        home.itemContainers.push_back(container);
    }
    home.addSubview(home.itemAllContainer);
}

void buildMainAppHomePageView(NibObjects& objects) {
    auto home = std::make_shared<MainAppHomePageView>();
    // The page leaves out the status bar: a 568-point screen with a bar of 20 gives a height of
    // 548.
    home->setFrame(Rect::make(0, 0, kPageWidth, Screen::mainBounds().height() - Screen::statusBarHeight()));
    home->bgImage = std::make_shared<ImageView>(home->bounds());
    home->bgImage->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    home->addSubview(home->bgImage);
    // One lift is worked out here and passed to all three parts, so that they move together.
    const double lift = GlobalFunction::checkIsIPhone5State() ? 0 : kShortScreenLift;
    buildAdvertBox(*home, lift);
    buildWeatherBox(*home, lift);
    buildGrid(*home, kGridTop - lift);
    objects.addTopLevelObject(home);
}

const NibRegistration kMainAppHomePageViewLayout{MainAppHomePageView::kClassName, buildMainAppHomePageView};

// The grid buttons in the order they are made: slot, picture, title and what a tap opens.
struct GridButton {
    int slot;
    const char* image;
    const char* title;
    // A pointer to member, so the constant table needs no page; the tap handler supplies one when
    // it runs.
    void (MainAppHomePageView::*open)();
};
const GridButton kGridButtons[MainAppHomePageView::kButtonCount] = {
    {6, "mainBtn_TuoChe", "拖车查询", &MainAppHomePageView::tuoChe},
    {2, "mainBtn_CCTV", "路况监控", &MainAppHomePageView::gotoCCTV},
    {4, "mainBtn_VMS", "诱导板", &MainAppHomePageView::gotoVMSRoad},
    {5, "mainBtn_News", "交通事件", &MainAppHomePageView::gotoEvent},
    {10, "mainBtn_Report", "我要报料", &MainAppHomePageView::gotoReport},
    {1, "mainBtn_Navi", "路况导航", &MainAppHomePageView::gotoMap},
    {7, "mainBtn_CarKnow", "违法查询", &MainAppHomePageView::gotoCarKnow},
    {3, "mainBtn_SimPic", "路况简图", &MainAppHomePageView::gotoSimPic},
    {9, "mainBtn_Convient", "便民查询", &MainAppHomePageView::gotoConvient},
    {11, "mainBtn_Setting", "设置", &MainAppHomePageView::gotoSetting},
    {8, "mainBtn_CarManage", "车驾管", &MainAppHomePageView::gotoCarMagage},
};

// The weather texts that have a picture of their own.
const std::pair<const char*, const char*> kWeatherIcons[] = {
    {"多云", "weather_duoyun"},  {"阴", "weather_yin"},         {"雨夹雪", "weather_yujiaxue"},
    {"暴雨", "weather_baoyu"},   {"大暴雨", "weather_dabaoyu"}, {"大雾", "weather_dawu"},
    {"大雪", "weather_daxue"},   {"大雨", "weather_dayu"},      {"雷阵雨", "weather_leizhenyu"},
    {"小雪", "weather_xiaoxue"}, {"小雨", "weather_xiaoyu"},    {"阵雨", "weather_zheny"},
    {"中雨", "weather_zhongyu"}, {"晴", "weather_qingtian"},
};

}  // namespace

// The number is the limit of the picture store that showAdvertPicture reads and fills.
MainAppHomePageView::MainAppHomePageView() : recentAdvertPictures_(kRecentAdvertPictures) {}

// The timer belongs to the main run loop and repeats, so without this it would go on firing for a
// page that no longer exists.
MainAppHomePageView::~MainAppHomePageView() {
    stopTimer();
}

std::shared_ptr<MainAppHomePageView> MainAppHomePageView::initView() {
    auto home = inits<MainAppHomePageView>();
    if (!home) return nullptr;
    // The views must be in place before the requests start, as both requests begin by hiding boxes
    // that the builder made.
    home->initUIAndEvent();
    home->getAd();
    home->getWeather();
    return home;
}

void MainAppHomePageView::initUIAndEvent() {
    clearColor(*itemContainerSub1);
    clearColor(*itemContainerSub2);
    myhomepagev = std::make_shared<PageScrollView3>(itemAllContainer->bounds(), 2);
    clearColor(*myhomepagev);
    myhomepagev->addView(itemContainerSub1, 0);
    myhomepagev->addView(itemContainerSub2, 1);
    itemAllContainer->addSubview(myhomepagev);
    const bool tall = GlobalFunction::checkIsIPhone5State();
    bgImage->setImage(imageNamed(tall ? "bgmaini5" : "bgmaini4"));
    // The shift must come before the dots are placed, because they are measured from the
    // container's bottom. With the full grid height of 258 the top goes from 190 to 200, the
    // bottom is at 458 and the dots start at 464.
    if (tall) setTop(*itemAllContainer, top(*itemAllContainer) + kTallScreenGridShift);
    HomeScrollPageControl& dots = myhomepagev->getPageControl();
    setLeft(dots, (width(*this) - width(dots)) * 0.5f);
    setTop(dots, bottom(*itemAllContainer) + kDotsGap);
    // The dots belong to the pager but sit below its area, so they are added to the page itself.
    // addSubview needs a shared pointer, and the pager hands out a reference.
    addSubview(dots.shared_from_this());
    clearColor(*itemAllContainer);
    for (const auto& slot : itemContainers) clearColor(*slot);
    for (const GridButton& button : kGridButtons) {
        auto item = HomeBtnItemView::initViewWithImg(imageNamed(button.image), button.title);
        // The page owns its buttons through items and the view tree. A strong pointer to the page
        // in this block would close a cycle, and neither would be freed.
        item->setEnterActionBlock([weak = weakOf(*this), open = button.open] {
            if (auto self = weak.lock()) ((*self).*open)();
        });
        // The button's place comes from its slot, not from its position in the table: the first
        // entry has slot 6 and goes to index 5.
        itemContainers[static_cast<size_t>(button.slot - 1)]->addSubview(item);
        items.push_back(item);
    }
}

// Each feature counts its analytics event, when it has one, and opens its screen the way the screen
// registered itself; a screen that is not part of this build yet says so.
void MainAppHomePageView::openFeature(const char* screen, const char* analyticsEvent) {
    // Features without an event pass null, and nothing is counted for them. The count is made
    // before the screen is opened, so a tap on a screen that cannot open counts too.
    if (analyticsEvent) AnalyticsClient::shared().event(analyticsEvent);
    if (!ScreenRegistry::shared().open(screen)) ZelHudView::showWithStatus("即将开放");
}

void MainAppHomePageView::tuoChe() {
    openFeature("ItemIllParkTrailSearchView", nullptr);
}
void MainAppHomePageView::gotoCCTV() {
    openFeature("ItemCCTVNew", "10004");
}
void MainAppHomePageView::gotoVMSRoad() {
    openFeature("ItemVMSDataView2", "10002");
}
void MainAppHomePageView::gotoEvent() {
    openFeature("ItemEventView", "10005");
}
void MainAppHomePageView::gotoReport() {
    openFeature("ItemReportView", "10006");
}
void MainAppHomePageView::gotoMap() {
    openFeature("ItemNewMapView", "10003");
}
void MainAppHomePageView::gotoCarKnow() {
    openFeature("ItemCarKnowView", nullptr);
}
void MainAppHomePageView::gotoSimPic() {
    openFeature("ItemGetServiceSimPicView", "10001");
}
void MainAppHomePageView::gotoConvient() {
    openFeature("ItemConvientView", nullptr);
}
void MainAppHomePageView::gotoSetting() {
    // The text has to match the class name under which the screen registered itself. A mistyped
    // name still compiles and shows up only as the notice in openFeature.
    openFeature("ItemSettingNewView", nullptr);
}
void MainAppHomePageView::gotoCarMagage() {
    openFeature("ItemCarManageMenuView", nullptr);
}
void MainAppHomePageView::gotoMyRoute() {
    openFeature("MyRouteController", "10007");
}

// Adverts

void MainAppHomePageView::getAd() {
    adBackV->setHidden(true);
    actV->startAnimating();
    const auto weak = weakOf(*this);
    GlobalDatas::getMainAd({
        .completed =
            [weak](SharedRecordList<EtyAd> list) {
                // A null list does not reach configAdWithArray, so the box stays hidden. An empty
                // list does reach it and is handled there.
                if (auto self = weak.lock(); self && list) self->configAdWithArray(*list);
            },
        .finally =
            [weak] {
                // Stopping the spinner is kept apart from the list handling, so it does not depend
                // on a usable list.
                if (auto self = weak.lock()) self->actV->stopAnimating();
            },
    });
}

void MainAppHomePageView::configAdWithArray(const std::vector<std::shared_ptr<EtyAd>>& list) {
    // The list is stored first because the carousel's block and the titles look adverts up in it
    // by index. The timer is then stopped before the old carousel is taken out, so no turn falls
    // in between.
    attachAdList = list;
    stopTimer();
    if (pageV) pageV->removeFromSuperview();
    if (pageControl) pageControl->removeFromSuperview();
    // Without adverts there is nothing to show and nothing to turn.
    adBackV->setHidden(list.empty());
    if (list.empty()) return;
    const auto weak = weakOf(*this);
    // The page count comes from the same list as attachAdList, which keeps the indexes given to
    // advertPicture within range.
    pageV = std::make_shared<OrvelPageScrollView>(
        adBackV->bounds(), static_cast<std::int64_t>(list.size()),
        [weak](std::int64_t index, std::shared_ptr<View> reusable) -> std::shared_ptr<View> {
            const auto self = weak.lock();
            return self ? self->advertPicture(index, std::move(reusable)) : nullptr;
        },
        true);
    // The timer is off while a swipe slows down and starts afresh when the page has settled. A
    // timed turn therefore does not cut into the swipe, and the advert reached gets its full time.
    pageV->willBeginDeceleratingBlock = [weak] {
        if (auto self = weak.lock()) self->stopTimer();
    };
    pageV->didEndDeceleratingBlock = [weak](std::int64_t index) {
        if (auto self = weak.lock()) {
            self->startTimer();
            self->animateMoveTargetWithIndex(index);
        }
    };
    // Index 0 puts the carousel behind the spinner and the title bar, which were added to the box
    // earlier.
    adBackV->insertSubviewAtIndex(pageV, 0);
    // The dots start at 245, 5 to the right of the title's end at 10 + 230 = 240.
    pageControl = std::make_shared<HomeScrollPageControl>(Rect::make(245, -3, 32, 36));
    pageControl->setNumberOfPages(static_cast<std::int64_t>(list.size()));
    pageControl->dotColorCurrentPage = Color::fromRGBA255(60, 200, 90);
    pageControl->dotColorOtherPage = Color::white(0.85, 1);
    pageControl->dotSpacing = 6;
    pageControl->alignsRight = true;
    pageControl->mostDots = kMostAdvertDots;
    adBarV->addSubview(pageControl);
    // If the page is not in a window yet, didMoveToWindow starts the timer later, once it finds
    // the carousel set.
    if (window()) startTimer();
    // Shows the first advert's title at once instead of after the first turn.
    animateMoveTargetWithIndex(0);
}

// A page of the carousel: the advert's picture and a tap that opens its page. A view the carousel gives
// back shows the new advert; a picture the carousel showed lately is shown again without a fetch.
std::shared_ptr<View> MainAppHomePageView::advertPicture(std::int64_t index, std::shared_ptr<View> reusable) {
    // The cast gives null both for no view and for a view of another class; either way a new
    // picture view is made.
    auto picture = std::dynamic_pointer_cast<ImageUrlView>(reusable);
    if (!picture) {
        picture = std::make_shared<ImageUrlView>(adBackV->bounds());
        picture->setClipsToBounds(true);
        picture->setContentMode(ContentMode::ScaleAspectFill);
    }
    const EtyAd& advert = *attachAdList[static_cast<size_t>(index)];
    showAdvertPicture(picture, urlValue(GlobalFunction::getSaveString(advert.featureimage)));
    // The action is set for reused views as well, or a tap would open the page of the advert shown
    // before. The address is copied into the block, so a later change of the list does not affect
    // it.
    setTapActionDirect(*picture, [url = GlobalFunction::getSaveString(advert.url)] {
        GlobalNaviAction::PushComView(MainURLView::initWithTitle("详情", url));
    });
    return picture;
}

void MainAppHomePageView::showAdvertPicture(const std::shared_ptr<ImageUrlView>& picture,
                                            const std::optional<std::string>& address) {
    // Without an address the picture is cleared, so that a reused view does not go on showing the
    // previous advert.
    if (!address) return picture->setAttachImage(nullptr, false);
    if (auto shown = recentAdvertPictures_.find(*address)) {
        picture->setProccessing();
        return picture->setImageFittingInBackground(std::move(shown), {});
    }
    // The block is given to the picture view itself, so it holds that view weakly to avoid a
    // cycle. The address is copied because it becomes the key under which the loaded picture is
    // kept; the next showing of the same address then takes the branch above.
    picture->setImageWithURL(*address,
                             [weak = weakOf(*this), shown = std::weak_ptr(picture), address = *address] {
                                 const auto self = weak.lock();
                                 const auto view = shown.lock();
                                 if (self && view)
                                     self->recentAdvertPictures_.keep(
                                         address, std::const_pointer_cast<Image>(view->image()));
                             },
                             {});
}

// The adverts turn only while the home page is on the screen: under another screen nobody sees them turn,
// and each turn would still keep the app drawing.
void MainAppHomePageView::didMoveToWindow() {
    // The base class handles the move first.
    CommonView::didMoveToWindow();
    // Coming back starts the timer only if there is a carousel and no timer is running, so a
    // running interval is not reset. Before the adverts arrive there is no carousel, and
    // configAdWithArray does the starting.
    if (!window()) {
        stopTimer();
    } else if (pageV && !timer_) {
        startTimer();
    }
}

void MainAppHomePageView::startTimer() {
    // Stopping first keeps it to one timer however often this is called; two would turn the
    // adverts twice per interval.
    stopTimer();
    const auto weak = weakOf(*this);
    timer_ = RunLoop::main().addTimer(kAdvertSeconds, true, [weak] {
        if (auto self = weak.lock()) self->timeRepeatScroll();
    });
}

void MainAppHomePageView::stopTimer() {
    if (timer_) RunLoop::main().cancel(timer_);
    // Zero stands for no timer. It makes a second stop harmless and is what didMoveToWindow tests.
    timer_ = 0;
}

void MainAppHomePageView::timeRepeatScroll() {
    // The count check also protects the modulo below from a division by zero.
    if (!pageV || pageV->getCount() == 0) return;
    // The turn starts from the page the carousel is on now, so it goes on from wherever a swipe
    // ended. With five adverts, index 4 leads to 5 % 5 = 0, back to the first.
    currentIndex = (pageV->getCurrentIndex() + 1) % pageV->getCount();
    logMessage("Ad_Scroll:" + std::to_string(currentIndex));
    pageV->scrollToIndex(currentIndex, true);
    // In a timed turn the title and dots change as soon as the scroll is asked for; after a swipe
    // they change when the page has settled.
    animateMoveTargetWithIndex(currentIndex);
}

void MainAppHomePageView::animateMoveTargetWithIndex(std::int64_t index) {
    // An index outside the list is ignored, so a title lookup cannot run past the end.
    if (index < 0 || index >= static_cast<std::int64_t>(attachAdList.size())) return;
    adTitleLb->setText(GlobalFunction::getSaveString(attachAdList[static_cast<size_t>(index)]->newstitle));
    if (pageControl) pageControl->setCurrentPage(index);
}

// Weather

void MainAppHomePageView::getWeather() {
    weatherBackV->setHidden(true);
    const auto weak = weakOf(*this);
    // Only the page's own fix asks for the weather: the fixes that follow the device for other screens
    // find its wish withdrawn.
    QRV_LocationManager::setSuccessGetBlock(weatherLocating_, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        // The wish is withdrawn before the request is made, so that further fixes do not each ask
        // for the weather again.
        QRV_LocationManager::stopUpdateLocate(self->weatherLocating_);
        GlobalDatas::getMainWeather({.completed = [weak](std::shared_ptr<EtyWeather> weather) {
            if (auto self = weak.lock()) self->configWeather(weather);
        }});
    });
    // After a failed fix the page stops waiting as well, and the box stays hidden.
    QRV_LocationManager::setFailGetBlock(weatherLocating_, [weak] {
        if (const auto self = weak.lock()) QRV_LocationManager::stopUpdateLocate(self->weatherLocating_);
    });
    // Started only after both blocks are set, so that even an immediate result finds its handler.
    QRV_LocationManager::startUpdateLocate(weatherLocating_);
}

void MainAppHomePageView::configWeather(const std::shared_ptr<EtyWeather>& weather) {
    // No weather for the place: an empty box would only look broken.
    weatherBackV->setHidden(!weather);
    if (!weather) return;
    const std::string text = GlobalFunction::getSaveString(weather->weather);
    weatherLb->setText(text);
    // The two temperatures are joined by a hyphen: "18" and "25" become "18-25".
    temLb->setText(GlobalFunction::getSaveString(weather->temp1) + "-" +
                   GlobalFunction::getSaveString(weather->temp2));
    // For a change of weather the icon shows the first part: "多云转晴" is cut to "多云" and gives
    // weather_duoyun. Without "转" find returns npos, and substr then takes the whole text.
    const size_t turn = text.find("转");
    weatherImgV->setImage(imageNamed(getWeatherIconName(text.substr(0, turn))));
}

std::string MainAppHomePageView::getWeatherIconName(const std::string& weather) {
    // The whole text must match, so "大暴雨" is not taken for "暴雨" and the order of the table does
    // not matter. A text not in it gets the general picture.
    for (const auto& [text, image] : kWeatherIcons) {
        if (weather == text) return image;
    }
    return "weather_normal";
}

// Intro

void MainAppHomePageView::showIntroImage() {
    // The window is held weakly by the modal. Without a window or an intro picture the intro is
    // skipped, and nothing is added.
    const auto window = EtyModal::sharedModal().tempMarkWin.lock();
    const auto intro = EtyModal::sharedModal().introImage();
    if (!window || !intro) return;
    auto launchPicture = std::make_shared<ImageView>(window->bounds());
    launchPicture->setImage(imageNamed(GlobalFunction::checkIsIPhone5State() ? "Default-568h" : "Default"));
    auto introView = std::make_shared<ImageView>(launchPicture->bounds());
    introView->setImage(intro);
    introView->setAlpha(0);
    // The intro lies inside the launch picture, so the fades run over that picture instead of the
    // bare page, and removing the launch picture at the end takes both away.
    launchPicture->addSubview(introView);
    window->addSubview(launchPicture);

    // The steps are chained through completions: fade in, hold, fade out, remove. The blocks own
    // the two views and do not capture the page, so the sequence runs to its end independently of
    // it. In all it takes two fade times and one hold time.
    ViewAnimation::animate(
        kIntroFadeSeconds, [introView] { introView->setAlpha(1); },
        [introView, launchPicture](bool) {
            RunLoop::main().performAfterDelay(kIntroHoldSeconds, [introView, launchPicture] {
                ViewAnimation::animate(
                    kIntroFadeSeconds, [introView] { introView->setAlpha(0); },
                    [launchPicture](bool) { launchPicture->removeFromSuperview(); });
            });
        });
}
