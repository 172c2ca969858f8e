#include "ui/CommonView.h"

#include "ui/CommonController.h"
#include "ui/ViewFrame.h"

CommonView::CommonView(platform::Rect frame) : View(frame) {}

void CommonView::setTitleString(const std::string& title) {
    titleString_ = title;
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

void CommonView::presentView(std::shared_ptr<CommonView> child) {
    if (!child || child == currentView_) return;
    if (currentView_) {
        currentView_->tabTopContainParentView = nullptr;
        currentView_->tabBottomContainParentView = nullptr;
        currentView_->removeFromSuperview();
        currentView_ = nullptr;
    }
    if (contentView_) child->setFrame(contentView_->bounds());
    setFullAdjust(*child);
    if (hasTopTab()) child->tabTopContainParentView = this;
    if (hasBottomTab()) child->tabBottomContainParentView = this;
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
        if (child.titleView()) setTitleView(child.titleView());
    } else if (child.hasTitleString()) {
        setTitleString(child.titleString());
    }
}

void CommonView::tryInitComponents() {
    if (beenInitComponent_) return;
    initComponents();
    beenInitComponent_ = true;
}

void CommonView::confiChangeAttachState(bool attach) {
    changeTitleWhenSelectedChanged = attach;
    changeRightBtnWhenSelectedChanged = attach;
    changeRightBtnActionWhenSelectedChanged = attach;
}

void CommonView::backAction() {
    if (parent_) parent_->actualBack();
}
