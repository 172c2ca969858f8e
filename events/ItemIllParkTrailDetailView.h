#pragma once
#include "ui/CommonView.h"

#include <memory>
#include <string>
#include <vector>

class EtyCarInfo;
class ZelTableView;

// One towing record, titled with its plate: eight titled rows that never change.
class ItemIllParkTrailDetailView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemIllParkTrailDetailView";

    static std::shared_ptr<ItemIllParkTrailDetailView> initViewWithEty(std::shared_ptr<EtyCarInfo> ety);

    void proccessTitles();

    std::shared_ptr<ZelTableView> tbView;
    std::vector<std::string> titles;
    std::shared_ptr<EtyCarInfo> attachEty;

private:
    void buildList();
};
