/*
 * Builds the route-name form and acts on its commit button. The layout builder makes the table and
 * the button, awakeFromNib wires them, and the table then asks this view for its single row. The
 * typed text lives only in that row's field and is read when the button is pressed.
 */
#include "cameras/CreateMyRouteView.h"

#include "cameras/CallModifyMyRouteNameDelegate.h"
#include "cameras/CreateMyRouteCCTVViewController.h"
#include "cameras/CreateMyRouteViewCell.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/ButtonCategory.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

// Header of 30 plus row of 44, the heights the table delegate methods return; the button is placed
// from this sum, at 74 + 24 = 98, so they must change together.
constexpr double kFormHeight = 30 + 44;

// Both members must be set before the form is handed over, since awakeFromNib uses them without a
// check.
void buildCreateMyRouteView(NibObjects& objects) {
    auto form = std::make_shared<CreateMyRouteView>();
    form->setFrame(Rect::make(0, 0, 320, 416));
    form->backV = std::make_shared<TableView>(form->bounds());
    form->backV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    form->backV->setScrollEnabled(false);
    form->addSubview(form->backV);
    form->commitButton = std::make_shared<Button>(Rect::make(20, kFormHeight + 24, 280, 40));
    form->commitButton->setTitle("下一步");
    form->commitButton->setTitleFont(Font::boldSystemFont(17));
    form->commitButton->setTitleColor(Color{1, 1, 1, 1});
    GlobalFunction::proccessLayerBorder(*form->commitButton, GlobalFunction::getColorFromR(0, 118, 191),
                                        GlobalFunction::getColorFromR(0, 96, 160), 1, 5);
    form->addSubview(form->commitButton);
    objects.addTopLevelObject(form);
}

const NibRegistration kCreateMyRouteViewLayout{CreateMyRouteView::kClassName, buildCreateMyRouteView};

}  // namespace

void CreateMyRouteView::awakeFromNib() {
    View::awakeFromNib();
    backV->setBackgroundColor(Palette::pageGround());
    backV->setDataSource(this);
    backV->setDelegate(this);
    // The form owns the button, so the action holds the form weakly to avoid a cycle.
    setClickAction(*commitButton, [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->addCCTVButtonPressed();
    });
}

// Made again, the row starts again from the first name.
std::shared_ptr<TableViewCell> CreateMyRouteView::cellForRowAtIndexPath(TableView&, IndexPath) {
    // Kept in a member because the commit and the focus call reach the text field through it.
    cell_ = inits<CreateMyRouteViewCell>();
    cell_->myRouteNameTextField->setText(kStartName);
    return cell_;
}

// The row is made when the table is first laid out, which a host may not have done yet.
void CreateMyRouteView::focusNameField() {
    backV->layoutIfNeeded();
    if (cell_) cell_->myRouteNameTextField->becomeFirstResponder();
}

// A row not yet made counts as an empty name. Only a completely empty text is refused; a single
// space passes.
void CreateMyRouteView::addCCTVButtonPressed() {
    const std::string name = cell_ ? cell_->myRouteNameTextField->text() : "";
    if (name.empty()) {
        std::make_shared<AlertView>("", "请输入线路名称", nullptr, "确认")->show();
        return;
    }
    if (isModify_) {
        if (delegate_) delegate_->callModifyMyRouteName(name);
        return;
    }
    auto cameraStep = CreateMyRouteCCTVViewController::inits();
    // Looks up this form's block when the route is created, not now, so the block may still be set
    // or replaced in between.
    cameraStep->addRouteCompleted = [weak = weakOf(*this)] {
        auto self = weak.lock();
        if (self && self->addRouteCompleted) self->addRouteCompleted();
    };
    cameraStep->changeStyleType(styleType_);
    GlobalNaviAction::PushController(cameraStep);
    // Setting the name after the push is in time, because the camera step reads it only in
    // commitClick.
    cameraStep->setMyRouteName(name);
}
