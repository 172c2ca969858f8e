/*
 * Registers an empty page with a pale background as a layout and as a screen that can be opened by
 * name, which pushes a newly made view; the title is set in initView, after the layout has been
 * loaded.
 */
#include "diagrams/ItemSimPicView.h"

#include "platform/ui/controller/Nib.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

using namespace platform;

namespace {

void buildItemSimPicView(NibObjects& objects) {
    auto view = std::make_shared<ItemSimPicView>();
    view->setBackgroundColor(Color::fromRGBA255(235, 238, 242));
    objects.addTopLevelObject(view);
}

const NibRegistration kItemSimPicViewLayout{ItemSimPicView::kClassName, buildItemSimPicView};
const ScreenRegistration kItemSimPicViewScreen{
    ItemSimPicView::kClassName, [] { GlobalNaviAction::PushComView(ItemSimPicView::initView()); }};

}  // namespace

std::shared_ptr<ItemSimPicView> ItemSimPicView::initView() {
    auto view = inits<ItemSimPicView>();
    if (view) view->setTitleString("路况简图");
    return view;
}
