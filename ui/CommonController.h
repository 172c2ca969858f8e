#pragma once
#include "platform/ui/controller/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Image;
class NavigationItem;
class View;
}  // namespace platform
class CommonNaviBar;
class CommonNavigationBar;
class CommonView;

// Hosts one screen (a CommonView) below a navigation bar. Two ways to build one: with its own drawn bar
// (initWithCommonView, how GlobalNaviAction opens every screen), or from the interface file
// "CommonController" with a system-style bar whose right button is picked by a controller type
// (initWithTitle; subclasses add their content with addContentView).
class CommonController : public platform::ViewController {
public:
    enum ShowType { ShowPushed = 0, ShowPresented = 1 };
    static constexpr double kBarHeight = 44;

    static std::shared_ptr<CommonController> initWithCommonView(std::shared_ptr<CommonView> view,
                                                                bool showNaviBar = true);
    static std::shared_ptr<CommonController> initWithTitle(const std::string& title, int controllerType = 0);
    ~CommonController() override;

    // Own-bar path.
    void addContentCommonView(std::shared_ptr<CommonView> view);
    const std::shared_ptr<CommonView>& getInnerComView() const { return innerCommonView_; }
    void confiTitleString(const std::string& title);
    void confiTitleView(std::shared_ptr<platform::View> view);
    void changeNaviRightButtonWithImg(std::shared_ptr<const platform::Image> image, float width,
                                      float height);
    void changeNaviRightButtonImgName(const std::string& imageName);
    void changeNaviHomeState();
    void changeNaviNone();
    bool naviHomeState() const { return naviHomeState_; }
    bool isShowNavi() const { return isShowNavi_; }
    CommonNaviBar* bar() const { return bar_.get(); }
    float topMark() const { return topMark_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }

    // Back: the screen's backAction decides, then actualBack pops or dismisses by showType.
    void back();
    void actualBack();
    int showType = ShowPushed;  // any other value makes back do nothing

    // Interface-file path.
    void addContentView(std::shared_ptr<platform::View> view);
    void changeType(int controllerType);
    int CControllerType() const { return controllerType_; }
    // The bar image of a right-button type; empty for a type without one.
    static std::string createImgStringByType(int controllerType);
    void otherBtnClickAction();
    virtual void backAction();  // willBack, then pop
    void setRightItems(std::shared_ptr<platform::View> item);
    void removeBackBtn();
    CommonNavigationBar* naviBar() const { return naviBar_.get(); }
    platform::NavigationItem* mainiItem() const { return mainiItem_.get(); }
    const std::string& titleString() const { return titleString_; }
    std::shared_ptr<platform::View> titleView;  // kept for the screens; not shown

    // The screen that was visible when this one was opened (GlobalNaviAction links them).
    std::weak_ptr<platform::ViewController> preController;
    std::weak_ptr<CommonController> preCommonController;
    std::weak_ptr<CommonView> preCommonView;

    // Hooks for subclasses.
    virtual void willBack() {}
    virtual void naviEditClick() {}
    virtual void naviRefreshClick() {}
    virtual void naviSearchClick() {}
    virtual void naviRegistClick() {}
    virtual void naviCustomClick() {}
    virtual void naviHelpClick() {}
    virtual void naviCommitClick() {}
    virtual void naviLogoutClick() {}
    virtual void naviRightButtonClick() {}
    virtual void enterBackGroundAction() {}
    virtual void becomeActiveAction() {}

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    CommonController();
    // The two constructions, for subclasses' factories.
    void setUpWithCommonView(std::shared_ptr<CommonView> view, bool showNaviBar);
    void setUpWithTitle(const std::string& title, int controllerType);
    // The interface-file path's bar set-up, run when the view loads.
    void initComponent();

private:
    void rightButtonTapped();
    std::shared_ptr<platform::View> makeContentArea(double barHeight);
    std::shared_ptr<platform::View> makeTypeButton(int controllerType);

    float topMark_ = 0;
    bool isShowNavi_ = false;
    bool naviHomeState_ = false;
    bool fromInterfaceFile_ = false;
    int controllerType_ = 0;
    std::string titleString_;
    std::shared_ptr<CommonNaviBar> bar_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<CommonView> innerCommonView_;
    std::shared_ptr<CommonNavigationBar> naviBar_;
    std::shared_ptr<platform::NavigationItem> mainiItem_;
};
