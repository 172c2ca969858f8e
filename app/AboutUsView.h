#pragma once
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {
class Button;
class Label;
class ScrollView;
class TableView;
}  // namespace platform

// "关于我们": the app, its version and what is new in it. Swiping left, right, up and down, each within
// 3 s of the one before, reveals the credits.
class AboutUsView : public platform::View,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "AboutUsView";
    static constexpr double kStepSeconds = 3.0;

    static std::shared_ptr<AboutUsView> initView();
    ~AboutUsView() override;
    void awakeFromNib() override;

    void sLeft();
    void sRight();
    void sUp();
    void sDown();
    void setTaps();
    void setToOrign();
    void showNames();

    int tipStep = -1;
    bool beenShowName = false;
    std::shared_ptr<platform::ScrollView> backSc;
    std::shared_ptr<platform::View> contentInnerView;
    std::shared_ptr<platform::View> vContentView;
    std::shared_ptr<platform::TableView> table;
    std::shared_ptr<platform::Label> lbtip2;
    std::shared_ptr<platform::Button> buttonCheck;
    std::shared_ptr<platform::Label> lbDevelopersNames;

    int numberOfRowsInSection(platform::TableView&, int) override { return 2; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

private:
    // A swipe that continues the sequence from `expected` moves it on; any other starts it over.
    void step(int expected, const char* name);
};
