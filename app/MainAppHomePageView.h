#pragma once
#include "model/LocationClient.h"
#include "platform/core/RunLoop.h"
#include "ui/CommonView.h"
#include "ui/RecentPictures.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
}  // namespace platform
class EtyAd;
class EtyWeather;
class HomeBtnItemView;
class HomeScrollPageControl;
class ImageUrlView;
class OrvelPageScrollView;
class PageScrollView3;

// The home screen at the root of the navigation stack: the function grid on two pages, the advert
// carousel that turns every 8 s, the weather of the current position, and the intro picture it shows over
// the window at launch.
class MainAppHomePageView : public CommonView {
public:
    static constexpr const char* kClassName = "MainAppHomePageView";
    static constexpr double kIntroFadeSeconds = 1.0;
    static constexpr double kIntroHoldSeconds = 2.5;
    static constexpr double kAdvertSeconds = 8.0;
    static constexpr int kButtonCount = 11;

    MainAppHomePageView();
    ~MainAppHomePageView() override;
    void didMoveToWindow() override;
    // A fresh home view from its layout, with its grid built and its adverts and weather asked for.
    static std::shared_ptr<MainAppHomePageView> initView();

    // Over the main window: the launch picture with the stored intro image fading in over it, held, then
    // faded out, after which both go and the home screen shows.
    void showIntroImage();

    // The feature screens, one per grid button.
    void tuoChe();
    void gotoCCTV();
    void gotoVMSRoad();
    void gotoEvent();
    void gotoReport();
    void gotoMap();
    void gotoCarKnow();
    void gotoSimPic();
    void gotoConvient();
    void gotoSetting();
    void gotoCarMagage();
    void gotoMyRoute();  // no button runs it

    // Adverts.
    void getAd();
    void configAdWithArray(const std::vector<std::shared_ptr<EtyAd>>& list);
    void startTimer();
    void stopTimer();
    void animateMoveTargetWithIndex(std::int64_t index);
    void timeRepeatScroll();

    // Weather.
    void getWeather();
    void configWeather(const std::shared_ptr<EtyWeather>& weather);
    static std::string getWeatherIconName(const std::string& weather);

    // The layout's parts.
    std::shared_ptr<platform::ImageView> bgImage;
    std::shared_ptr<platform::View> itemAllContainer;
    std::shared_ptr<platform::View> itemContainerSub1;
    std::shared_ptr<platform::View> itemContainerSub2;
    std::vector<std::shared_ptr<platform::View>> itemContainers;  // slots 1 to 11
    std::shared_ptr<platform::View> adBackV;
    std::shared_ptr<platform::View> adBarV;
    std::shared_ptr<platform::Label> adTitleLb;
    std::shared_ptr<platform::ActivityIndicatorView> actV;
    std::shared_ptr<platform::View> weatherBackV;
    std::shared_ptr<platform::ImageView> weatherImgV;
    std::shared_ptr<platform::Label> weatherLb;
    std::shared_ptr<platform::Label> temLb;

    // Made in code.
    std::shared_ptr<PageScrollView3> myhomepagev;
    std::vector<std::shared_ptr<HomeBtnItemView>> items;
    std::shared_ptr<OrvelPageScrollView> pageV;
    std::shared_ptr<HomeScrollPageControl> pageControl;
    std::vector<std::shared_ptr<EtyAd>> attachAdList;
    std::int64_t currentIndex = 0;

private:
    void initUIAndEvent();
    static void openFeature(const char* screen, const char* analyticsEvent);
    std::shared_ptr<platform::View> advertPicture(std::int64_t index,
                                                  std::shared_ptr<platform::View> reusable);
    void showAdvertPicture(const std::shared_ptr<ImageUrlView>& picture,
                           const std::optional<std::string>& address);

    platform::TimerId timer_ = 0;
    RecentPictures recentAdvertPictures_;
    LocationClient weatherLocating_;  // wants one fix, for the weather
};
