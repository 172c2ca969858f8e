/*
 * Builds the full diagram view and connects its gestures. The layout function registered under the
 * class name makes the shared diagram layout and adds the road button to its top bar.
 * initViewWithIndx then obtains a view through inits, has the base class build the pager at the
 * wanted index, and attaches the actions last. placePageDots replaces the base class's placing of
 * the dots with one that lies on the diagram.
 */
#include "diagrams/ItemSimPicNewView.h"

#include "diagrams/SimPicDiagramLayout.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/view/Autoresizing.h"
#include "ui/ButtonCategory.h"
#include "ui/Inits.h"
#include "ui/PageScrollView.h"
#include "ui/ViewCategory.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

constexpr double kDotsPillPadding = 8;
constexpr double kDotsPillLift = 6;

void buildItemSimPicNewView(NibObjects& objects) {
    auto view = std::shared_ptr<ItemSimPicNewView>(new ItemSimPicNewView());
    buildSimPicDiagramLayout(*view, 0);
    view->btnRoads = std::make_shared<Button>(Rect::make(242, 4, 40, 24));
    view->btnRoads->setTitle("道路");
    view->btnRoads->setTitleFont(Font::systemFont(13));
    view->btnRoads->setTitleColor(Color::white(1, 1));
    view->btnRoads->layer().setBorderColor(Color::white(1, 0.7));
    view->btnRoads->layer().setBorderWidth(1);
    view->btnRoads->layer().setCornerRadius(3);
    // The flexible left margin keeps the button 4 points from the right end of a bar that was laid
    // out 286 wide or, at another width, keeps its distance to that end.
    view->btnRoads->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    view->topView->addSubview(view->btnRoads);
    // The name and the time make room for the road button.
    view->lbRoadName->setFrame(Rect::make(8, 0, 134, 32));
    // The name ends at 142, the time runs from 144 to 238 and the button starts at 242, so a
    // change to one of these frames must keep the other two clear.
    view->lbTime->setFrame(Rect::make(144, 0, 94, 32));
    objects.addTopLevelObject(view);
}

const NibRegistration kItemSimPicNewViewLayout{ItemSimPicNewView::kClassName, buildItemSimPicNewView};

}  // namespace

std::shared_ptr<ItemSimPicNewView> ItemSimPicNewView::initViewWithIndx(std::int32_t index) {
    auto view = inits<ItemSimPicNewView>();
    if (!view) return nullptr;
    view->myinitIndx = index;
    // Set before buildDiagramScreen, so that the build already sees the values of this view.
    view->opensAtFirstPageAfterIcons_ = false;
    view->buildDiagramScreen(index);
    // The actions hold the view weakly: the button and the overlay belong to the view, and a
    // strong pointer in their closures would keep it alive for good.
    const std::weak_ptr<ItemSimPicNewView> weak = view;
    setClickAction(*view->btnRoads, [weak] {
        if (auto self = weak.lock()) self->selectRoadClick();
    });
    setSwipeRightAction(*view->overlayView, [weak](auto*) {
        if (auto self = weak.lock()) self->swipeRight();
    });
    return view;
}

// The dots lie on the diagram, whose picture may be light or dark where they fall: they stand on a dark
// pill of their own size, a little above the bottom edge, so they read on either.
void ItemSimPicNewView::placePageDots() {
    PageControl& dots = pageV->getPageControl();
    const Size fitted = PageControl::sizeForNumberOfPages(dots.numberOfPages());
    const Rect frame = dots.frame();
    const double width = fitted.width + 2 * kDotsPillPadding;
    // The pill keeps the centre of the old frame and grows to both sides: dots 60 wide give a pill
    // of 76, starting 38 left of the middle.
    dots.setFrame(Rect::make(frame.midX() - width / 2, frame.minY() - kDotsPillLift, width, frame.height()));
    dots.setBackgroundColor(Color{0, 0, 0, 0.45});
    dots.layer().setCornerRadius(frame.height() / 2);
    dots.setAutoresizingMask(AutoresizingFlexibleTopMargin | AutoresizingFlexibleLeftMargin |
                             AutoresizingFlexibleRightMargin);
}
