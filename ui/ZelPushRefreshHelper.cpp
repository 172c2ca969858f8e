/*
 * Turns a scroll view's offset changes into a pull-to-refresh cycle. The observer object passes
 * each offset to offsetChangeBlock, which chooses between normal, triggered (held at or past the
 * line) and loading (let go there); each switch updates the arrow and the state text together.
 * Loading opens a top inset and runs refreshBlock, and no offset can end it: the screen has to
 * call completed. The last refresh date goes its own way, since completed does not touch it: the
 * screen saves it with updateLastRefreshTime or setLastUpdatedDate.
 */
#include "ui/ZelPushRefreshHelper.h"

#include "platform/core/AppHome.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/ZelPushRefreshHelperObj.h"

#include <algorithm>
#include <numbers>

using platform::Rect;

namespace {

constexpr double kArrowDuration = 0.15;

std::shared_ptr<platform::Label> headerLabel(Rect frame, double fontSize, double whiteLevel) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::systemFont(fontSize));
    label->setTextColor(platform::Color::white(whiteLevel, 1));
    label->setBackgroundColor(platform::Color::clear());
    label->setTextAlignment(platform::TextAlignment::Left);
    return label;
}

}  // namespace

// The scroll view must not be null, as its paging setting is read first. It is held weakly
// afterwards, so the other methods check that it is still there.
ZelPushRefreshHelper::ZelPushRefreshHelper(const std::shared_ptr<platform::ScrollView>& scrollView,
                                           std::optional<std::string> localUpdateDatePath)
    : markInitPageEnable_(scrollView->isPagingEnabled()),
      attachSC_(scrollView),
      localUpdateDatePath_(std::move(localUpdateDatePath)) {
    attachObj_ = std::make_unique<ZelPushRefreshHelperObj>(scrollView);
    attachObj_->attachHelper = this;
    buildHeader(scrollView->frame().size);
    // Needs the time label, so buildHeader has to come first.
    setLastUpdatedDate(preUpdateDate(), false);
    // currentState_ starts as StateNone, so this call is not skipped as a repeat and sets the
    // first state text.
    switchToNormalState();
    scrollView->addSubview(headerView_);
    // The bare this holds because the destructor drops attachObj_, and its observer with it,
    // before anything else.
    attachObj_->contentOffsetChangeBlock = [this](platform::Point offset) { offsetChangeBlock(offset); };
    auto background = std::make_shared<platform::View>();
    background->setBackgroundColor(platform::Color::white(0.9, 1));
    setHeadBackView(background);
}

ZelPushRefreshHelper::~ZelPushRefreshHelper() {
    attachObj_.reset();  // stops watching first
    headerView_->removeFromSuperview();
    if (tipErrView_) tipErrView_->removeFromSuperview();
}

// The header is as tall as the scroll view and ends where the content begins, so however far the
// content is pulled the header fills the gap.
void ZelPushRefreshHelper::buildHeader(platform::Size size) {
    const double w = size.width, h = size.height;
    const double x = static_cast<float>(w * 0.5);
    headerView_ = std::make_shared<platform::View>(Rect::make(0, -h, w, h));
    headerView_->setBackgroundColor(platform::Color::clear());
    headContainerView_ = std::make_shared<platform::View>(headerView_->bounds());
    headerView_->addSubview(headContainerView_);

    actView_ = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray);
    // Spinner and arrow share a left edge, as the arrow is hidden while loading. In a 320 by 480
    // scroll view x is 160: both start at 105, the texts at 135, and the state text's top is at
    // 430, 50 points above the content.
    actView_->setFrame(Rect::make(x - 55, h - 40, actView_->frame().width(), actView_->frame().height()));
    arrowImgView_ = std::make_shared<platform::ImageView>(Rect::make(x - 55, h - 48, 18, 32));
    arrowImgView_->setImage(platform::imageNamed("grayArrow"));
    lbState_ = headerLabel(Rect::make(x - 25, h - 50, 150, 20), 14, 0.05);
    lbTime_ = headerLabel(Rect::make(x - 25, h - 30, 200, 20), 9, 0.3);
    for (const auto& part :
         std::initializer_list<std::shared_ptr<platform::View>>{actView_, arrowImgView_, lbState_, lbTime_})
        headContainerView_->addSubview(part);
}

void ZelPushRefreshHelper::setHeadBackView(std::shared_ptr<platform::View> view) {
    if (headBackView_) headBackView_->removeFromSuperview();
    headBackView_ = std::move(view);
    if (!headBackView_) return;
    headBackView_->setFrame(headerView_->bounds());
    // Index 0 puts it behind the container with the arrow and texts.
    headerView_->insertSubviewAtIndex(headBackView_, 0);
}

void ZelPushRefreshHelper::setTipErrView(std::shared_ptr<platform::View> view) {
    if (tipErrView_) tipErrView_->removeFromSuperview();
    tipErrView_ = std::move(view);
    const auto scrollView = attachSC_.lock();
    // Null just removes the old view. If the scroll view is gone, the new one is kept but not
    // shown.
    if (!tipErrView_ || !scrollView) return;
    tipErrView_->setAutoresizingMask(platform::AutoresizingAll);
    tipErrView_->setFrame(scrollView->bounds());
    scrollView->addSubview(tipErrView_);
}

// Last refresh

std::string ZelPushRefreshHelper::createPathByKey(const std::string& key) {
    std::string name = key;
    // A slash would make the name a path through subfolders. Keys must differ in more than
    // slashes: "a/b" and "ab" both give "ZelPushRefreshab.plist".
    std::erase(name, '/');
    return "ZelPushRefresh" + name + ".plist";
}

std::filesystem::path ZelPushRefreshHelper::createPath(const std::string& fileName) {
    return platform::AppHome::documents() / fileName;
}

std::optional<platform::Date> ZelPushRefreshHelper::preUpdateDate() {
    // The file is read only until a date is found; from then on the copy in memory answers.
    // Without a key there is no file to ask.
    if (!preUpdateDate_ && localUpdateDatePath_) {
        const auto root = platform::KeyedUnarchiver::unarchiveFile(
            createPath(createPathByKey(*localUpdateDatePath_)), kMaxDateFileLength);
        if (root) preUpdateDate_ = root->asDate();
    }
    return preUpdateDate_;
}

void ZelPushRefreshHelper::updateLastRefreshTime() {
    setLastUpdatedDate(platform::RunLoop::main().currentDate(), true);
}

void ZelPushRefreshHelper::setLastUpdatedDate(std::optional<platform::Date> date, bool write) {
    lbTime_->setText("上次刷新:" + (date ? setTimeFormat(*date) : std::string("从不")));
    // Without write only the text is redrawn, which is how the constructor and each new pull show
    // a date already kept.
    if (!write) return;
    preUpdateDate_ = date;
    if (date && localUpdateDatePath_) {
        platform::KeyedArchiver::archiveToFile(createPath(createPathByKey(*localUpdateDatePath_)),
                                               platform::ArchiveValue(*date), kMaxDateFileLength);
    }
}

std::string ZelPushRefreshHelper::setTimeFormat(platform::Date date) {
    const platform::Date now = platform::RunLoop::main().currentDate();
    const double age = now.timeIntervalSince(date);
    const platform::TimeZone zone = platform::TimeZone::device();
    // A date ahead of the clock has a negative age and also ends here.
    if (age < 60) return "刚刚";
    // The division is cut, not rounded: 150 seconds give 2 minutes.
    if (age < 3600) return std::to_string(static_cast<int>(age / 60)) + "分钟前";
    // Comparing the day of the month is enough, because a date less than 24 hours old falls on
    // today or yesterday, and those never share a number. At 10:00, 08:30 reads as today, while
    // 23:00 last night, 11 hours old, gets the full date.
    if (age < 86400 && platform::componentsOf(date, zone).day == platform::componentsOf(now, zone).day)
        return "今天 " + platform::formatDate(date, "HH:mm", zone);
    return platform::formatDate(date, "yyyy-MM-dd", zone);
}

// States

void ZelPushRefreshHelper::offsetChangeBlock(platform::Point offset) {
    const auto scrollView = attachSC_.lock();
    const float y = static_cast<float>(offset.y);
    // Content bouncing back after a load is ignored until it crosses the line or a finger takes
    // hold again.
    if (y > kTriggerOffset || (scrollView && scrollView->isDragging())) returningAfterLoad_ = false;
    if (currentState_ != StateLoading && scrollView && !returningAfterLoad_) {
        if (y <= kTriggerOffset) {
            // Letting go is noticed at the next offset change. Dragging to -70 gives triggered;
            // the next offset still at or past -60 without a finger starts loading. Dragging back
            // to -50 first returns to normal, and nothing is refreshed.
            if (scrollView->isDragging())
                switchToTriggeredState();
            else
                switchToLoadingState();
        } else {
            // Once per pull, so the relative text is current when the header comes into view.
            if (!markFirstBeenIn_) setLastUpdatedDate(preUpdateDate(), false);
            markFirstBeenIn_ = true;
            switchToNormalState();
        }
    }
    // Only an offset of exactly 0 ends the pull, so the next move redraws the time text.
    if (y == 0) markFirstBeenIn_ = false;
}

void ZelPushRefreshHelper::switchToNormalState() {
    // Offset changes ask for the same state again and again; the guard keeps them from restarting
    // the arrow's animation.
    if (currentState_ == StateNormal) return;
    currentState_ = StateNormal;
    arrowImgView_->setHidden(false);
    normalArrow();
    lbState_->setText("下拉刷新");
}

void ZelPushRefreshHelper::switchToTriggeredState() {
    if (currentState_ == StateTriggered) return;
    currentState_ = StateTriggered;
    rotateArrow();
    lbState_->setText("释放立即刷新");
}

void ZelPushRefreshHelper::switchToLoadingState() {
    if (currentState_ == StateLoading) return;
    // Set before the inset and the block, so an offset change either of them causes already finds
    // the loading state and cannot start a second load.
    currentState_ = StateLoading;
    if (const auto scrollView = attachSC_.lock()) {
        scrollView->setPagingEnabled(false);
        scrollView->setContentInset({kLoadingInset, 0, 0, 0}, true);
    }
    actView_->startAnimating();
    arrowImgView_->setHidden(true);
    rotateArrow();
    lbState_->setText("正在刷新");
    // Runs last, so a block that calls completed at once leaves the header in the normal state,
    // with no later step to undo it.
    if (refreshBlock) refreshBlock();
}

void ZelPushRefreshHelper::triggerRefresh() {
    // Does nothing during a load, so refreshBlock does not run twice.
    switchToLoadingState();
}

void ZelPushRefreshHelper::completed() {
    if (const auto scrollView = attachSC_.lock()) {
        // Content still past the line is the same pull bouncing back, not a new one.
        returningAfterLoad_ = scrollView->contentOffset().y <= kTriggerOffset;
        // Goes back to the setting read in the constructor, not to one the screen made later.
        scrollView->setPagingEnabled(markInitPageEnable_);
        // The inset closes with animation, so offsets past the line can still arrive after the
        // state is normal. One of -60 with no finger down would start a new load if
        // returningAfterLoad_ were not set above.
        scrollView->setContentInset({}, true);
    }
    actView_->stopAnimating();
    switchToNormalState();
}

void ZelPushRefreshHelper::normalArrow() {
    turnArrow(0);
}

void ZelPushRefreshHelper::rotateArrow() {
    turnArrow(std::numbers::pi);
}

void ZelPushRefreshHelper::turnArrow(double angle) {
    // Starting from the current state lets a quick change of direction turn the arrow from where
    // it is.
    platform::ViewAnimation::animate(
        kArrowDuration, 0,
        platform::AnimationOptionBeginFromCurrentState | platform::AnimationOptionAllowUserInteraction,
        [this, angle] { arrowImgView_->setTransform(platform::AffineTransform::makeRotation(angle)); });
}
