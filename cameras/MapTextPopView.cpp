/*
 * Builds the shared body of these pop views, a 290 by 210 rounded card with a coloured band, and
 * fills its type line. layOut must run first, because awakeFromNib and setTypeString use the label
 * and inner area it makes without checking them.
 */
#include "cameras/MapTextPopView.h"

#include "platform/ui/controls/Label.h"

using namespace platform;

void MapTextPopView::layOut(MapTextPopView& view) {
    view.setFrame(Rect::make(0, 0, 290, 210));
    view.setBackgroundColor(Color{1, 1, 1, 1});
    view.layer().setCornerRadius(6);
    view.setClipsToBounds(true);
    auto band = std::make_shared<View>(Rect::make(0, 0, 290, 40));
    band->setBackgroundColor(Color{0.0, 118 / 255.0, 191 / 255.0, 1});
    view.lbType = std::make_shared<Label>(Rect::make(14, 0, 262, 40));
    view.lbType->setFont(Font::boldSystemFont(17));
    view.lbType->setTextColor(Color{1, 1, 1, 1});
    view.innerContentView = std::make_shared<View>(Rect::make(12, 48, 266, 152));
    // The band goes in before the label, so it lies behind the white text.
    view.addSubview(band);
    view.addSubview(view.lbType);
    view.addSubview(view.innerContentView);
}

void MapTextPopView::awakeFromNib() {
    innerContentView->setBackgroundColor(Color{0, 0, 0, 0});
    lbType->setText("");
}

void MapTextPopView::setTypeString(const std::string& type) {
    lbType->setText(type);
}
