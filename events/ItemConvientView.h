#pragma once
#include "events/ItemConvientListView.h"
#include "ui/ComTab3Delegate.h"
#include "ui/CommonView.h"

#include <array>
#include <memory>
#include <string>

class ComTab3;
class PageScrollView;

// "便民服务": a tab strip over a pager of four lists of convenience points; each list loads when it is
// first chosen, by its tab or by a swipe, and the strip and the pager follow each other.
class ItemConvientView : public CommonView, public ComTab3Delegate {
public:
    static constexpr const char* kClassName = "ItemConvientView";
    static constexpr int kPageCount = 4;

    static std::shared_ptr<ItemConvientView> initView();

    // Selects the tab at the index and lets its page load.
    void proccessSelectIndx(int index);
    void ComTab3SelectedChanged(std::int64_t index) override;

    std::shared_ptr<platform::View> topContainerV;
    std::shared_ptr<platform::View> contentContainerV;
    std::shared_ptr<ComTab3> topTab;
    std::shared_ptr<PageScrollView> pagev;
    std::array<std::string, kPageCount> titles;
    std::array<std::shared_ptr<ItemConvientListView>, kPageCount> pages;

private:
    void initUIAndEvent();
};
