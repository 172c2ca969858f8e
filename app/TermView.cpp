/*
 * Lays out the terms text as a label in a scroll view and registers that layout under the class
 * name. The view keeps both parts, which awakeFromNib then uses to fit the text.
 */
#include "app/TermView.h"

#include "app/AppInfoTexts.h"
#include "app/InfoTextPage.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/Inits.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

void buildTermView(NibObjects& objects) {
    auto view = std::make_shared<TermView>();
    view->setFrame(Rect::make(0, 0, 320, 416));
    InfoTextPage page(*view, AppInfoTexts::kTerms);
    // Both members must be filled here, because awakeFromNib dereferences them without a check.
    view->outScroll = page.scroll;
    view->lbContent = page.label;
    objects.setOutlet("outScroll", page.scroll);
    objects.setOutlet("lbContent", page.label);
    objects.addTopLevelObject(view);
}

const NibRegistration kTermViewLayout{TermView::kClassName, buildTermView};

}  // namespace

std::shared_ptr<TermView> TermView::initView() {
    return inits<TermView>();
}

void TermView::awakeFromNib() {
    InfoTextPage::fit(*outScroll, *lbContent);
    setTop(*outScroll, 0);
}
