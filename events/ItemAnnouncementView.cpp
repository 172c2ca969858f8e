/*
 * Registers a plain 320 by 504 page under its class name twice: as a layout for inits to build,
 * and as a screen whose opener makes a fresh page and pushes it.
 */
#include "events/ItemAnnouncementView.h"

#include "platform/ui/controller/Nib.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ScreenRegistry.h"

using namespace platform;

namespace {

void buildItemAnnouncementView(NibObjects& objects) {
    auto page = std::make_shared<ItemAnnouncementView>();
    page->setFrame(Rect::make(0, 0, 320, 504));
    page->setBackgroundColor(Palette::formGround());
    objects.addTopLevelObject(page);
}

const NibRegistration kItemAnnouncementViewLayout{ItemAnnouncementView::kClassName,
                                                  buildItemAnnouncementView};

const ScreenRegistration kItemAnnouncementViewScreen{
    ItemAnnouncementView::kClassName,
    [] { GlobalNaviAction::PushComView(ItemAnnouncementView::initView()); }};

}  // namespace

std::shared_ptr<ItemAnnouncementView> ItemAnnouncementView::initView() {
    auto page = inits<ItemAnnouncementView>();
    // The title is set here and not in the layout, and a page that could not be made is returned
    // as null.
    if (page) page->setTitleString("通知公告");
    return page;
}
