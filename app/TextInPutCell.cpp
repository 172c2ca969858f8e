/*
 * Builds the feedback form's text row in code and registers the builder under the cell's class
 * name. awakeFromNib and getText both work on the text view made there, so the builder has to run
 * before either of them.
 */
#include "app/TextInPutCell.h"

#include "platform/ui/controller/Nib.h"
#include "ui/Inits.h"
#include "ui/UIPlaceHolderTextView.h"

using namespace platform;

namespace {

void buildTextInPutCell(NibObjects& objects) {
    auto cell = std::make_shared<TextInPutCell>();
    cell->setFrame(Rect::make(0, 0, 300, TextInPutCell::kHeight));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->textLabelWithPlaceHold = std::make_shared<UIPlaceHolderTextView>(Rect::make(5, 4, 290, 97));
    cell->textLabelWithPlaceHold->setFont(Font::systemFont(15));
    // The view starts with 5 points free on each side and 4 above and below (4 + 97 + 4 = 105).
    // Flexible width and height keep these margins: 20 points more content width make it 310 wide.
    cell->textLabelWithPlaceHold->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    cell->contentView().addSubview(cell->textLabelWithPlaceHold);
    objects.setOutlet("textLabelWithPlaceHold", cell->textLabelWithPlaceHold);
    objects.addTopLevelObject(cell);
}

const NibRegistration kTextInPutCellLayout{TextInPutCell::kClassName, buildTextInPutCell};

}  // namespace

std::shared_ptr<TextInPutCell> TextInPutCell::inits() {
    return ::inits<TextInPutCell>();
}

// A blank keeps the prompt away until the form has appeared, when the form empties the text again.
void TextInPutCell::awakeFromNib() {
    textLabelWithPlaceHold->setText(" ");
    textLabelWithPlaceHold->becomeFirstResponder();
}

// Returns the text untrimmed, so the blank from awakeFromNib counts as text until it is replaced.
const std::string& TextInPutCell::getText() const {
    return textLabelWithPlaceHold->text();
}
