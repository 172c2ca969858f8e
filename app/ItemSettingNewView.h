#pragma once
#include "ui/CommonView.h"
#include "ui/ZelTableView.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace platform {
class Image;
class ScrollView;
}  // namespace platform

// The settings screen ("设置"): three grouped lists, one bordered box each, stacked from the top. The
// second clears the picture cache (showing its size) and checks for a new version; the third opens the
// feedback, user guide and about screens.
class ItemSettingNewView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemSettingNewView";

    static std::shared_ptr<ItemSettingNewView> initView();
    // Rebuilds the lists and stacks the boxes again; the cache size is read anew.
    void refreshTitle();
    // Runs the entry's action; a title of no entry does nothing.
    void proccessWithTitle(const std::string& title);

    float lineDiff = 6;  // above the first box and between boxes
    float cellHei = 44;

    std::shared_ptr<platform::View> tbContainerV1, tbContainerV2, tbContainerV3;
    std::shared_ptr<platform::ScrollView> sc1, sc2, sc3;
    std::shared_ptr<ZelTableView> tbV1, tbV2, tbV3;
    std::map<std::string, std::shared_ptr<const platform::Image>> imgDic;
    std::shared_ptr<ZelSectionArray> titleList1, titleList2, titleList3;

private:
    struct Group {
        std::shared_ptr<ZelTableView> table;
        std::shared_ptr<platform::View> container;
        std::shared_ptr<platform::ScrollView> sc;
        std::shared_ptr<ZelSectionArray> list;
    };
    std::array<Group, 3> groups() const;
    void initUIAndEvents();
    void configTable(ZelTableView& table, std::shared_ptr<ZelSectionArray> ItemSettingNewView::*list);
    std::shared_ptr<platform::TableViewCell> cellForTitle(const std::string& title) const;
};
