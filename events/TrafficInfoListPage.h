#pragma once
#include "events/PagedListPage.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "ui/ZelHudView.h"

#include <charconv>
#include <memory>
#include <string>

// A list page of the "交通资讯" screen: a server list that loads when its tab is first shown (under the
// "正在获取数据" HUD), refreshes when pulled down and grows by a "显示更多" row. That row follows the
// items only while the list holds 10 or more of them and the last answer's remainder is a positive
// number. A failed first load or load-more shows nothing; a failed refresh says so in the toast.
template <class Item>
class TrafficInfoListPage : public PagedListPage<Item> {
    using Base = PagedListPage<Item>;

public:
    static constexpr std::size_t kLeastItemsForMore = 10;

    void setStart() { Base::tryGetData(); }
    bool beenStart() const { return Base::beenTryGet; }

    bool checkIsLoadMoreObj(const Item& row) const override { return &row == loadMoreRow_.get(); }
    bool checkIsPureLineObj(const Item&) const override { return false; }
    // The items in server order, without the load-more row.
    const typename Base::Items& eventEtys() const { return Base::currentActualEventList; }
    // The page a load-more asks for next.
    std::int64_t page() const { return Base::currentPage + 1; }
    // The layout of a member's interface file: a white page the pager sizes.
    static void layOut(platform::NibObjects& objects, std::shared_ptr<platform::View> page) {
        page->setFrame(platform::Rect::make(0, 0, 320, 400));
        page->setBackgroundColor(platform::Color{1, 1, 1, 1});
        objects.addTopLevelObject(std::move(page));
    }

protected:
    using LoadKind = typename Base::LoadKind;

    // The page's list, with no row height of its own: the members measure their rows.
    void buildPage() { Base::buildList(0); }

    std::shared_ptr<Item> markerRow(bool hasFurtherPage) const override {
        const bool showsMore = hasFurtherPage && Base::currentActualEventList.size() >= kLeastItemsForMore;
        loadMoreRow_ = showsMore ? Item::createMarkerRow(true) : nullptr;
        return loadMoreRow_;
    }
    // The remainder read as a whole number; anything else counts as 0.
    bool hasFurtherPage(const platform::Json& str) const override {
        const std::string text = GlobalFunction::getSaveString(str);
        long long remainder = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), remainder);
        return error == std::errc() && end == text.data() + text.size() && remainder > 0;
    }
    const char* loadMoreTitle() const override { return "显示更多"; }
    const char* loadingMoreTitle() const override { return "加载中..."; }
    void reportFailure(LoadKind kind, bool offline) override {
        if (kind == LoadKind::Refresh)
            ZelHudView::showWithStatus(offline ? "操作超时，刷新失败" : "刷新失败");
    }
    void showBusy(LoadKind kind, bool busy) override {
        if (kind != LoadKind::First) return;
        if (busy) {
            platform::ProgressHUD::showWithStatus("正在获取数据", platform::ProgressHUDMask::Black);
        } else {
            platform::ProgressHUD::dismiss();
        }
    }
    int rowsPerList(bool) const override { return 1; }

private:
    mutable std::shared_ptr<Item> loadMoreRow_;
};
