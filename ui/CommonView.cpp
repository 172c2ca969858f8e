/*
 * Keeps what a screen asks of its navigation bar and shows child screens inside it. Each title or
 * button request is stored first and then forwarded if a controller is linked, so a container can
 * replay a child's requests later. A tabbed view is given its style, then its titles, which build
 * the content area and strip; tab choices arrive at selectIndexChange, and presentView swaps the
 * child and adopts its title and button.
 */
#include "ui/CommonView.h"

#include "ui/ComTab.h"
#include "ui/ComTab2.h"
#include "ui/CommonController.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

constexpr double kTopTabHeight = 34;
constexpr double kBottomTabHeight = 44;

}  // namespace

CommonView::CommonView(platform::Rect frame) : View(frame) {}

// Must run before the titles are configured, since both configuration methods return at once on a
// view of another style. Turning the attach flags on is what makes presentView adopt from the
// child.
void CommonView::setUpTabbed(int style) {
    myStyle_ = style;
    confiChangeAttachState(true);
    setBackgroundColor(Color{0, 1, 0, 1});
}

// The strip announces tab 0 while it is built: by then the content area exists, so a child shown for it
// has its place, but the strip is not yet kept and neither is in the view.
void CommonView::confiTopTabPresentTitles(const std::vector<std::string>& titles, int maxCount) {
    if (myStyle_ != StyleTopTab) return;
    const Size own = bounds().size;
    // In the default 320 x 416 view the content starts at y = 34 and is 416 - 34 = 382 high.
    auto content =
        std::make_shared<View>(Rect::make(0, kTopTabHeight, own.width, own.height - kTopTabHeight));
    content->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight |
                                 AutoresizingFlexibleBottomMargin);
    content->setClipsToBounds(true);
    content->setBackgroundColor(Color{1, 1, 0, 1});
    contentView_ = content;
    auto strip =
        std::make_shared<ComTab2>(Rect::make(0, 0, own.width, kTopTabHeight), titles, this, maxCount);
    strip->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleBottomMargin);
    topTab_ = strip;
    addSubview(content);
    addSubview(strip);
}

void CommonView::confiBottomTabPresentTitles(const std::vector<std::string>& titles,
                                             const std::vector<std::shared_ptr<const Image>>& imgs,
                                             const std::vector<std::shared_ptr<const Image>>& selectedImgs) {
    if (myStyle_ != StyleBottomTab) return;
    const Size own = bounds().size;
    // In the default 320 x 416 view the content is 416 - 44 = 372 high and the bar begins at y =
    // 372.
    auto content = std::make_shared<View>(Rect::make(0, 0, own.width, own.height - kBottomTabHeight));
    content->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin |
                                 AutoresizingFlexibleHeight);
    content->setClipsToBounds(true);
    contentView_ = content;
    auto bar =
        std::make_shared<ComTab>(Rect::make(0, own.height - kBottomTabHeight, own.width, kBottomTabHeight),
                                 titles, imgs, selectedImgs, this);
    bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    bottomTab_ = bar;
    addSubview(content);
    addSubview(bar);
}

void CommonView::setTitleString(const std::string& title) {
    titleString_ = title;
    // Recorded apart from the text, so a title deliberately set to an empty string is still
    // adopted by a container.
    hasTitleString_ = true;
    isShowTitleView_ = false;
    if (parent_) parent_->confiTitleString(title);
}

void CommonView::setTitleView(std::shared_ptr<platform::View> view) {
    titleView_ = view;
    isShowTitleView_ = true;
    if (parent_) parent_->confiTitleView(std::move(view));
}

void CommonView::changeNaviRightButtonWithImg(std::shared_ptr<const platform::Image> image, float width,
                                              float height) {
    // The latest request decides which stored values count; those of an earlier kind are left
    // behind but not read by adoptRightButtonOf.
    myChangeRightBtnMethos_ = RightButtonImage;
    methos1TempImg_ = image;
    methos1TempWidth_ = width;
    methos1TempHeight_ = height;
    if (parent_) parent_->changeNaviRightButtonWithImg(std::move(image), width, height);
}

void CommonView::changeNaviRightButtonImgName(const std::string& imageName) {
    myChangeRightBtnMethos_ = RightButtonImageName;
    methos2TempImageName_ = imageName;
    if (parent_) parent_->changeNaviRightButtonImgName(imageName);
}

void CommonView::changeNaviHomeState() {
    myChangeRightBtnMethos_ = RightButtonHome;
    if (parent_) parent_->changeNaviHomeState();
}

// Passing null or the child already showing changes nothing. Without a content area the child is
// still initialised and becomes currentView, but is not added to any view here.
void CommonView::presentView(std::shared_ptr<CommonView> child) {
    if (!child || child == currentView_) return;
    if (currentView_) {
        // The container links are raw pointers, and the old child may live on with another owner,
        // so they are cleared before it is let go.
        currentView_->tabTopContainParentView = nullptr;
        currentView_->tabBottomContainParentView = nullptr;
        currentView_->removeFromSuperview();
        currentView_ = nullptr;
    }
    // The frame is set ahead of tryInitComponents so that the child builds its layout at its real
    // size.
    if (contentView_) child->setFrame(contentView_->bounds());
    setFullAdjust(*child);
    if (topTab_) child->tabTopContainParentView = this;
    if (bottomTab_) child->tabBottomContainParentView = this;
    // Runs before the adoption below, because a title or button requested inside initComponents
    // must be recorded by then.
    child->tryInitComponents();
    if (changeRightBtnWhenSelectedChanged) adoptRightButtonOf(*child);
    if (changeTitleWhenSelectedChanged) adoptTitleOf(*child);
    if (contentView_) contentView_->addSubview(child);
    currentView_ = std::move(child);
}

void CommonView::adoptRightButtonOf(const CommonView& child) {
    if (!parent_) return;
    switch (child.getChangeRightBtnMethos()) {
        case RightButtonNone:
            // A child that asked for no button clears the one left by the previous child.
            parent_->changeNaviNone();
            break;
        case RightButtonImage:
            parent_->changeNaviRightButtonWithImg(child.methos1TempImg(), child.methos1TempWidth(),
                                                  child.methos1TempHeight());
            break;
        case RightButtonImageName:
            parent_->changeNaviRightButtonImgName(child.methos2TempImageName());
            break;
        case RightButtonHome:
            parent_->changeNaviHomeState();
            break;
    }
}

void CommonView::adoptTitleOf(const CommonView& child) {
    if (child.getIsShowTitleView()) {
        // Going through this view's own setter records the title here too, so an outer container
        // can adopt it in turn. A child with neither kind of title leaves the previous one
        // showing.
        if (child.titleView()) setTitleView(child.titleView());
    } else if (child.hasTitleString()) {
        setTitleString(child.titleString());
    }
}

void CommonView::tryInitComponents() {
    if (beenInitComponent_) return;
    initComponents();
    // Set only after initComponents returns, so beenInitComponent reads false while the screen is
    // still building itself.
    beenInitComponent_ = true;
}

void CommonView::confiChangeAttachState(bool attach) {
    changeTitleWhenSelectedChanged = attach;
    changeRightBtnWhenSelectedChanged = attach;
    changeRightBtnActionWhenSelectedChanged = attach;
}

void CommonView::backAction() {
    // Calls actualBack rather than back, since back consults this very method and would recurse.
    if (parent_) parent_->actualBack();
}
