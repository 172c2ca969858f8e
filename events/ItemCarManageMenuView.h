#pragma once
#include "ui/CommonView.h"

#include <memory>
#include <string>
#include <vector>

class ZelTableView;

// "车驾管": the vehicle-administration office's two guides and four self-service entries in two boxed
// lists that do not scroll; an entry opens its page of the office's site, titled with the entry.
class ItemCarManageMenuView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemCarManageMenuView";

    static std::shared_ptr<ItemCarManageMenuView> initView();

    void refreshTitles();
    void initUIAndEvent();
    // Opens the page of the entry with that text; nothing for a text of no entry.
    void proccessClickWithObj(const std::string& title);

    std::shared_ptr<platform::View> v1;
    std::shared_ptr<platform::View> v2;
    std::shared_ptr<ZelTableView> tbv;
    std::shared_ptr<ZelTableView> tbv2;
    std::vector<std::string> myTitles1;
    std::vector<std::string> myTitles2;

private:
    std::shared_ptr<ZelTableView> makeList(platform::View& container, const std::vector<std::string>& titles);
};
