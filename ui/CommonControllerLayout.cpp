/*
 * Assembles the root view and its bar in code and registers both with the NibObjects passed in:
 * the root as a top-level object, the bar as a named outlet.
 */
#include "ui/CommonControllerLayout.h"

#include "platform/ui/controller/Nib.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Screen.h"
#include "ui/CommonNavigationBar.h"
#include "ui/Palette.h"

void buildCommonControllerLayout(platform::NibObjects& objects) {
    auto view = std::make_shared<platform::View>(platform::Screen::mainBounds());
    view->setBackgroundColor(Palette::formGround());
    view->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    auto bar = std::make_shared<CommonNavigationBar>(platform::Rect::make(0, 0, 320, 44));
    // With its height fixed, the bar stays 44 high at the top when the root resizes.
    bar->setAutoresizingMask(platform::AutoresizingFlexibleWidth |
                             platform::AutoresizingFlexibleBottomMargin);
    view->addSubview(bar);
    objects.addTopLevelObject(view);
    objects.setOutlet("naviBar", bar);
}
