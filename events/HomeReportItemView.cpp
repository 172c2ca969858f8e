/*
 * Builds a picture-and-title tile in code and registers it as the layout that inits later makes
 * the tile from. initWithTitle then fills in the texts, the image and the tap handler. Selection
 * is shown by the opacity of a black view over the picture. A tap only calls selectTapAction; it
 * does not change the selection, which is left to whoever calls confiSelectState.
 */
#include "events/HomeReportItemView.h"

#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/Inits.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

// Wider than the tile's 80-point place in the form, so that the longest title still takes one line in
// the two-line state's narrower label; taps stay within the place, which bounds them.
constexpr double kItemWidth = 100;
constexpr double kHeight = 74;
constexpr double kPictureSide = 50;
constexpr double kCornerRadius = 5;

// The picture's box is centred at x = (100 - 50) / 2 = 25 and spans y 2 to 52. The title starts at
// 52 and is 22 high, so it ends at 74, which is kHeight; a change to one of these sizes needs the
// others adjusted.
void buildHomeReportItemView(NibObjects& objects) {
    auto tile = std::make_shared<HomeReportItemView>(Rect::make(0, 0, kItemWidth, kHeight));
    tile->imgVContainer =
        std::make_shared<View>(Rect::make((kItemWidth - kPictureSide) / 2, 2, kPictureSide, kPictureSide));
    tile->imgV = std::make_shared<ImageView>(tile->imgVContainer->bounds());
    tile->imgV->setContentMode(ContentMode::ScaleAspectFit);
    tile->imgVContainer->addSubview(tile->imgV);
    // Added after the picture so that it lies on top of it, and fully transparent until the tile
    // is selected.
    tile->blackOverLayView = std::make_shared<View>(tile->imgVContainer->bounds());
    tile->blackOverLayView->setBackgroundColor(Color{0, 0, 0, 1});
    tile->blackOverLayView->setAlpha(0);
    tile->imgVContainer->addSubview(tile->blackOverLayView);
    tile->addSubview(tile->imgVContainer);
    tile->lbTitle = std::make_shared<Label>(Rect::make(0, kPictureSide + 2, kItemWidth, 22));
    tile->lbTitle->setFont(Font::systemFont(12));
    tile->lbTitle->setTextAlignment(TextAlignment::Center);
    tile->addSubview(tile->lbTitle);
    objects.addTopLevelObject(tile);
}

const NibRegistration kHomeReportItemViewLayout{HomeReportItemView::kClassName, buildHomeReportItemView};

}  // namespace

std::shared_ptr<HomeReportItemView> HomeReportItemView::initWithTitle(const std::string& title,
                                                                      const std::string& imgName) {
    auto tile = inits<HomeReportItemView>();
    if (!tile) return nullptr;
    tile->attachTitle = title;
    clearColor(*tile);
    tile->lbTitle->setText(title);
    tile->lbTitle->setTextColor(Color{0.1, 0.1, 0.1, 1});
    tile->lbTitle->setBackgroundColor(Color::clear());
    tile->imgV->setImage(imageNamed(imgName));
    clearColor(*tile->imgVContainer);
    // The container has to clip, or the picture's square corners would show outside the rounded
    // ones.
    tile->imgVContainer->setClipsToBounds(true);
    tile->imgVContainer->layer().setCornerRadius(kCornerRadius);
    tile->blackOverLayView->setClipsToBounds(true);
    tile->blackOverLayView->layer().setCornerRadius(kCornerRadius);
    // The handler holds the tile weakly, so it does not keep the tile alive. selectTapAction is
    // read at the time of the tap, so it may be set after this method returns, and a tap with none
    // set does nothing.
    setTapActionDirect(*tile, [weak = std::weak_ptr(tile)] {
        const auto self = weak.lock();
        if (self && self->selectTapAction) self->selectTapAction();
    });
    return tile;
}

// Works from the title's present frame: (0, 52, 100, 22) becomes (7, 46, 86, 34). A second call
// would narrow and raise the title again, so call it once per tile.
void HomeReportItemView::confiTwoLineState() {
    Rect frame = lbTitle->frame();
    frame.origin.x = 7;
    frame.size.width -= 14;
    // Taller by as much above as below, so that a title that still takes one line stays on its
    // neighbours' line.
    frame.origin.y -= 6;
    frame.size.height += 12;
    lbTitle->setFrame(frame);
    lbTitle->setNumberOfLines(2);
    lbTitle->setTextAlignment(TextAlignment::Left);
    lbTitle->setFont(Font::systemFont(12));
}

// Sets the look and the flag together so that they agree; selectTapAction is not called from here.
void HomeReportItemView::confiSelectState(bool selected) {
    blackOverLayView->setAlpha(selected ? kSelectedOverlayAlpha : 0);
    isSelect = selected;
}
