#pragma once
#include "ui/CommonView.h"

#include <memory>
#include <string>
#include <vector>

class ComTab2;
class ItemReportNewView;
class PageScrollView;
class ReportAlertView;

// "我要报料" on the home page: a tab strip over a pager of the two report forms, the traffic report
// ("路况报料") and the device-fault report ("一键报障"). The title is the title of the page shown.
class ItemReportView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemReportView";
    static constexpr double kTabHeight = 40;

    static std::shared_ptr<ItemReportView> initView();

    void confiTitles();
    void proccessWithIndx(std::int64_t index);
    void ComTab2SelectedChanged(std::int64_t index) override;

    // The forms, each made on first use and sized to the pager.
    const std::shared_ptr<ItemReportNewView>& subReportView();
    const std::shared_ptr<ReportAlertView>& subAlertView();

    std::shared_ptr<platform::View> topV;
    std::shared_ptr<platform::View> bottomV;
    std::shared_ptr<ComTab2> tab;
    std::shared_ptr<PageScrollView> pageV;
    std::vector<std::string> attachTitles;

private:
    void initUIAndEvent();
    template <class Form>
    void fitToPager(Form& form);

    std::shared_ptr<ItemReportNewView> subReportView_;
    std::shared_ptr<ReportAlertView> subAlertView_;
};
