#pragma once
#include "platform/ui/view/View.h"
#include "ui/ComTab2Delegate.h"
#include "ui/ComTabDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
}
class ComTab;
class ComTab2;
class CommonController;

// The content of one screen: it builds its own layout (initComponents), tells its controller the title
// and right button to show, and can show one child screen at a time in its content area (presentView).
// A tabbed screen (styles 1 and 2) keeps a tab strip and shows each tab's child in turn.
class CommonView : public platform::View, public ComTabDelegate, public ComTab2Delegate {
public:
    static constexpr const char* kClassName = "CommonView";
    enum Style { StylePlain = 0, StyleTopTab = 1, StyleBottomTab = 2 };
    // How the screen asked for its right button.
    enum RightButtonMethod {
        RightButtonNone = 0,
        RightButtonImage = 1,
        RightButtonImageName = 2,
        RightButtonHome = 3
    };

    explicit CommonView(platform::Rect frame = platform::Rect::make(0, 0, 320, 416));

    // A screen with a tab strip on top (style 1) or a tab bar at the bottom (style 2): it adopts the
    // title and right button of the child it shows. The strips come with the configuration below.
    template <class T = CommonView>
    static std::shared_ptr<T> initWithTopTabStyle() {
        auto view = std::make_shared<T>();
        view->setUpTabbed(StyleTopTab);
        return view;
    }
    template <class T = CommonView>
    static std::shared_ptr<T> initWithBottomTabStyle() {
        auto view = std::make_shared<T>();
        view->setUpTabbed(StyleBottomTab);
        return view;
    }
    // Builds the strip and the content area above or below it; only on a view of that style.
    void confiTopTabPresentTitles(const std::vector<std::string>& titles, int maxCount);
    void confiBottomTabPresentTitles(const std::vector<std::string>& titles,
                                     const std::vector<std::shared_ptr<const platform::Image>>& imgs,
                                     const std::vector<std::shared_ptr<const platform::Image>>& selectedImgs);
    ComTab2* topTab() const { return topTab_.get(); }
    ComTab* bottomTab() const { return bottomTab_.get(); }

    int getComViewStyle() const { return myStyle_; }

    // The title: kept, and passed on to the hosting controller when there is one.
    void setTitleString(const std::string& title);
    void setTitleView(std::shared_ptr<platform::View> view);
    const std::string& titleString() const { return titleString_; }
    const std::shared_ptr<platform::View>& titleView() const { return titleView_; }
    bool hasTitleString() const { return hasTitleString_; }
    bool getIsShowTitleView() const { return isShowTitleView_; }

    // The right button: the request is recorded (for containers that adopt it) and passed on.
    void changeNaviRightButtonWithImg(std::shared_ptr<const platform::Image> image, float width,
                                      float height);
    void changeNaviRightButtonImgName(const std::string& imageName);
    void changeNaviHomeState();
    int getChangeRightBtnMethos() const { return myChangeRightBtnMethos_; }
    const std::shared_ptr<const platform::Image>& methos1TempImg() const { return methos1TempImg_; }
    float methos1TempWidth() const { return methos1TempWidth_; }
    float methos1TempHeight() const { return methos1TempHeight_; }
    const std::string& methos2TempImageName() const { return methos2TempImageName_; }

    // Children: shows `child` in the content area in place of the current one, initialising it the
    // first time and taking over its title and right button where this view adopts them.
    void presentView(std::shared_ptr<CommonView> child);
    const std::shared_ptr<CommonView>& currentView() const { return currentView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<platform::View> view) { contentView_ = std::move(view); }
    // Runs initComponents the first time only.
    void tryInitComponents();
    bool beenInitComponent() const { return beenInitComponent_; }
    void confiChangeAttachState(bool attach);
    bool changeTitleWhenSelectedChanged = false;
    bool changeRightBtnWhenSelectedChanged = false;
    bool changeRightBtnActionWhenSelectedChanged = false;

    // Links, not owned: the hosting controller, the container showing this view, and the screen that was
    // visible when this one was opened.
    CommonController* parentNaviCommoncontroller() const { return parent_; }
    void setParentNaviCommoncontroller(CommonController* controller) { parent_ = controller; }
    CommonView* tabTopContainParentView = nullptr;
    CommonView* tabBottomContainParentView = nullptr;
    std::weak_ptr<CommonView> preCommonView;

    // Tab strips report a choice here; both go on to selectIndexChange.
    void ComTabSelectedChanged(std::int64_t index) override { selectIndexChange(static_cast<int>(index)); }
    void ComTab2SelectedChanged(std::int64_t index) override { selectIndexChange(static_cast<int>(index)); }

    // Hooks for the screens.
    virtual void initComponents() {}  // builds the screen; runs once
    virtual void naviRightBtnClick() {}
    virtual void selectIndexChange(int /*index*/) {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    // Leaving the screen: screens with work to stop override this, stop it and call the base, which
    // pops a pushed screen and dismisses a presented one.
    virtual void backAction();

private:
    void setUpTabbed(int style);
    void adoptRightButtonOf(const CommonView& child);
    void adoptTitleOf(const CommonView& child);

    int myStyle_ = StylePlain;
    std::shared_ptr<platform::View> contentView_;
    std::string titleString_;
    bool hasTitleString_ = false;
    std::shared_ptr<platform::View> titleView_;
    bool isShowTitleView_ = false;
    int myChangeRightBtnMethos_ = RightButtonNone;
    std::shared_ptr<const platform::Image> methos1TempImg_;
    float methos1TempWidth_ = 0;
    float methos1TempHeight_ = 0;
    std::string methos2TempImageName_;
    bool beenInitComponent_ = false;
    CommonController* parent_ = nullptr;
    std::shared_ptr<CommonView> currentView_;
    std::shared_ptr<ComTab2> topTab_;
    std::shared_ptr<ComTab> bottomTab_;
};
