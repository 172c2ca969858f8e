/*
 * Creates the views of a diagram screen and stores them in the members of the view passed in,
 * leaving texts, actions and pages to that view. The frames are given for one base size, and the
 * resizing masks adapt them to others. The order in which the views are added at the end decides
 * what covers what.
 */
#include "diagrams/SimPicDiagramLayout.h"

#include "diagrams/SimPicDiagramView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/view/Autoresizing.h"
#include "ui/ClearLabel.h"

using namespace platform;

namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 416;
constexpr double kBarHeight = 32;

}  // namespace

void buildSimPicDiagramLayout(SimPicDiagramView& view, double bottomInset) {
    view.setFrame(Rect::make(0, 0, kWidth, kHeight));
    view.setBackgroundColor(Color::fromRGBA255(235, 238, 242));
    // The list takes the right half and is hidden under backView, which covers the whole screen
    // until it is moved.
    view.tbRoadView = std::make_shared<View>(Rect::make(160, 0, 160, kHeight));
    view.tbRoadView->setBackgroundColor(Color::fromRGBA255(250, 250, 250));
    view.tbRoadView->setAutoresizingMask(AutoresizingFlexibleHeight);
    view.backView = std::make_shared<View>(view.bounds());
    view.backView->setBackgroundColor(Color::fromRGBA255(24, 26, 30));
    view.backView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);

    view.topView = std::make_shared<View>(Rect::make(0, 0, kWidth, kBarHeight));
    view.topView->setAutoresizingMask(AutoresizingFlexibleWidth);
    view.lbRoadName = clearLabel(Rect::make(8, 0, 150, kBarHeight), Font::boldSystemFont(14),
                                 Color::white(1, 1), TextAlignment::Left);
    view.lbTime = clearLabel(Rect::make(156, 0, 124, kBarHeight), Font::systemFont(11), Color::white(0.85, 1),
                             TextAlignment::Right);
    view.btnRefresh = std::make_shared<Button>(Rect::make(286, 1, 30, 30));
    view.btnRefresh->setBackgroundImage(imageNamed("btn_cctv_refresh"));
    // With a flexible left margin the button stays 4 points from the bar's right edge when the bar
    // widens.
    view.btnRefresh->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    view.topView->addSubview(view.lbRoadName);
    view.topView->addSubview(view.lbTime);
    view.topView->addSubview(view.btnRefresh);

    // With a bottomInset of 40 the pages are 416 - 32 - 40 = 344 high and end at y = 376.
    const Rect pages = Rect::make(0, kBarHeight, kWidth, kHeight - kBarHeight - bottomInset);
    view.pagerHost = std::make_shared<View>(pages);
    // Clipping keeps a picture larger than this area from being drawn beyond it.
    view.pagerHost->setClipsToBounds(true);
    view.pagerHost->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view.overLayView = std::make_shared<View>(pages);
    view.overLayView->setBackgroundColor(Color::clear());
    view.overLayView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view.actView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    // The centre is taken from the cover's bounds, not its frame, because the indicator is placed
    // in the cover's own coordinates. Four flexible margins keep it centred at other sizes.
    view.actView->setCenter(view.overLayView->bounds().center());
    view.actView->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                      AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    view.actView->setHidesWhenStopped(true);
    view.overLayView->addSubview(view.actView);

    // Later subviews lie on top: the cover over the pages, the bar over both, and below, the front
    // layer over the road list.
    view.backView->addSubview(view.pagerHost);
    view.backView->addSubview(view.overLayView);
    view.backView->addSubview(view.topView);
    view.addSubview(view.tbRoadView);
    view.addSubview(view.backView);
}
