/*
 * Tells the user that nothing is stored when the favourites list is null or empty, otherwise
 * pushes a freshly built favourites screen.
 */
#include "diagrams/FavouriteSigns.h"

#include "diagrams/ItemFaviVMSView.h"
#include "model/EtyModal.h"
#include "ui/GlobalNaviAction.h"

namespace favouritesigns {

void openFavourites() {
    const auto favourites = EtyModal::sharedModal().faviVMSList();
    if (!favourites || favourites->empty())
        EtyModal::proccessQueryWithAlertContent("尚未收藏任何情报版");
    else
        GlobalNaviAction::PushComView(ItemFaviVMSView::initView());
}

}  // namespace favouritesigns
