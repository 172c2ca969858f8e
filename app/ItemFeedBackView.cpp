/*
 * Runs the feedback form from layout to submission. The layout function creates the controls,
 * initUIAndEvents connects them to this object as delegate and tap target, and sendAction checks
 * the suggestion and starts the upload. Editing the suggestion drives two side effects through the
 * delegate methods: the form moves to make room for the keyboard, and the hint follows whether the
 * text is empty. sending_ is held from the start of a request until its final callback.
 */
#include "app/ItemFeedBackView.h"

#include "api/GlobalDatas.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "ui/ButtonCategory.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/KeyboardRoom.h"
#include "ui/Palette.h"
#include "ui/ScreenRegistry.h"
#include "ui/StringCategory.h"
#include "ui/SubViewHitView.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"

using namespace platform;

namespace {

// The form from the top: the e-mail caption and box, the suggestion caption and box, the button. The
// suggestion box ends high enough that, moved up on a 480-point screen, it clears the keyboard.
constexpr double kFeedbackLeft = 10;
constexpr double kFeedbackWidth = 300;
constexpr double kCaptionHeight = 22;
constexpr double kEmailTop = 30;
constexpr double kEmailHeight = 40;
// The suggestion box ends at 210, so the button at 226 follows after 16 points. Its caption
// occupies 78 to 100, clear of the e-mail box that ends at 70.
constexpr double kSuggestionTop = 100;
constexpr double kSuggestionHeight = 110;
constexpr double kSubmitTop = 226;
constexpr double kSubmitHeight = 42;
constexpr double kInset = 6;

Color ink() {
    return Color::fromRGBA255(40, 48, 58);
}

std::shared_ptr<Label> caption(ItemFeedBackView& form, double top, const char* text) {
    auto label = std::make_shared<Label>(Rect::make(kFeedbackLeft + 2, top, kFeedbackWidth, kCaptionHeight));
    label->setText(text);
    label->setFont(Font::systemFont(13));
    label->setTextColor(Palette::hint());
    label->setBackgroundColor(Color::clear());
    form.addSubview(label);
    return label;
}

std::shared_ptr<SubViewHitView> box(ItemFeedBackView& form, double top, double height) {
    auto container = std::make_shared<SubViewHitView>(Rect::make(kFeedbackLeft, top, kFeedbackWidth, height));
    form.addSubview(container);
    return container;
}

void buildForm(ItemFeedBackView& form) {
    // A caption is placed by its own height above its box, here at 8, so it ends exactly where the
    // box begins.
    caption(form, kEmailTop - kCaptionHeight, "联系邮箱（选填）");
    form.tfEmailContainerV = box(form, kEmailTop, kEmailHeight);
    form.tf = std::make_shared<TextField>(form.tfEmailContainerV->bounds().insetBy(8, 0));
    form.tf->setFont(Font::systemFont(15));
    form.tf->setTextColor(ink());
    form.tf->setPlaceholder("便于我们回复您");
    form.tf->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    form.tfEmailContainerV->addSubview(form.tf);

    caption(form, kSuggestionTop - kCaptionHeight, "反馈内容");
    form.tvContainerV = box(form, kSuggestionTop, kSuggestionHeight);
    form.tv = std::make_shared<TextView>(form.tvContainerV->bounds().insetBy(2, 0));
    form.tv->setFont(Font::systemFont(15));
    form.tv->setTextColor(ink());
    form.tv->setBackgroundColor(Color::clear());
    form.tvContainerV->addSubview(form.tv);
    form.lbTip = std::make_shared<Label>(Rect::make(kInset + 2, kInset, kFeedbackWidth - 2 * kInset, 20));
    form.lbTip->setText("请写下您的意见或建议");
    form.lbTip->setFont(Font::systemFont(14));
    form.lbTip->setTextColor(Palette::hint());
    form.lbTip->setBackgroundColor(Color::clear());
    // The hint lies over the text view; without this it could take the taps meant to start the
    // editing there.
    form.lbTip->setUserInteractionEnabled(false);
    form.tvContainerV->addSubview(form.lbTip);

    form.btnSubmit =
        std::make_shared<Button>(Rect::make(kFeedbackLeft, kSubmitTop, kFeedbackWidth, kSubmitHeight));
    form.btnSubmit->setTitle("提交");
    form.btnSubmit->setTitleFont(Font::boldSystemFont(17));
    form.btnSubmit->setBackgroundColor(GlobalFunction::getColorFromR(0, 136, 177));
    form.btnSubmit->layer().setCornerRadius(4);
    form.addSubview(form.btnSubmit);
}

void buildItemFeedBackView(NibObjects& objects) {
    auto form = std::make_shared<ItemFeedBackView>();
    // Added before the form's controls, this view lies beneath them and receives the taps that
    // land beside them. It fills the screen and follows its size.
    form->backTapView = std::make_shared<View>(form->bounds());
    form->backTapView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    form->backTapView->setBackgroundColor(Color::clear());
    form->addSubview(form->backTapView);
    buildForm(*form);
    objects.addTopLevelObject(form);
}

const NibRegistration kItemFeedBackViewLayout{ItemFeedBackView::kClassName, buildItemFeedBackView};

const ScreenRegistration kItemFeedBackViewScreen{
    ItemFeedBackView::kClassName, [] { GlobalNaviAction::PushComView(ItemFeedBackView::initView()); }};

}  // namespace

std::shared_ptr<ItemFeedBackView> ItemFeedBackView::initView() {
    auto form = inits<ItemFeedBackView>();
    if (!form) return nullptr;
    form->setTitleString("意见反馈");
    form->initUIAndEvents();
    return form;
}

void ItemFeedBackView::initUIAndEvents() {
    setBackgroundColor(Palette::pageGround());
    // The delegates are raw pointers to this screen, which also owns both text controls.
    tv->setDelegate(this);
    tf->setDelegate(this);
    proccessBorder(*tfEmailContainerV);
    proccessBorder(*tvContainerV);
    // The form owns the button, and the button holds the action; a strong reference in it would
    // close a cycle and the form would not be freed.
    const auto weak = weakOf(*this);
    setClickAction(*btnSubmit, [weak] {
        if (const auto self = weak.lock()) self->sendAction();
    });
    // A tap on the free ground ends the editing, which also brings the form back down through
    // textViewDidEndEditing if the suggestion was being edited.
    setTapActionDirect(*backTapView, [] { GlobalFunction::hideKeyBoard(); });
    tf->becomeFirstResponder();
    // Editing callbacks report later changes only, so the hint's first state is set by hand.
    checkTextState();
}

void ItemFeedBackView::proccessBorder(View& box) {
    GlobalFunction::proccessLayerBorder(box, Color{1, 1, 1, 1}, GlobalFunction::getColorFromR(0, 136, 177), 1,
                                        4);
}

void ItemFeedBackView::checkTextState() {
    lbTip->setHidden(!tv->text().empty());
}

// The target is worked out by formTopForEditing when the block is created, not when the animation
// runs it. The block holds the screen weakly and does nothing if the screen is gone by then.
void ItemFeedBackView::changeTop(float top) {
    const auto weak = std::weak_ptr(shared_from_this());
    GlobalFunction::proccessAnimation(
        [weak, top = formTopForEditing(top)] {
            if (const auto self = weak.lock()) setTop(*self, top);
        },
        float(kMoveDuration));
}

// While a suggestion is on its way a further tap sends nothing.
void ItemFeedBackView::sendAction() {
    if (sending_.isSending()) return;
    // A suggestion of nothing but blanks becomes empty here and is refused before the keyboard,
    // the busy notice or sending_ is touched. What is sent is the trimmed text.
    const std::string content = trimValue(tv->text());
    if (content.empty()) {
        EtyModal::proccessQueryWithAlertContent("请填写反馈内容");
        return;
    }
    GlobalFunction::hideKeyBoard();
    ProgressHUD::showWithStatus("正在提交", ProgressHUDMask::Clear);
    GlobalDatas::uploadSuggestionWithContent(
        content, tf->text(), std::nullopt,
        {
            // Only this screen may leave: a pop after it has gone would take away the screen under it.
            .completed =
                [weak = std::weak_ptr(shared_from_this())] {
                    // The success notice appears even when the user has already left; only the pop
                    // depends on the screen still existing.
                    ZelHudView::showWithStatus("提交成功");
                    if (!weak.expired()) GlobalNaviAction::PopViewController();
                },
            .failure = [](Json) { EtyModal::proccessQueryWithAlertContent("操作失败"); },
            .offline = [] { EtyModal::proccessQueryWithAlertContent("网络连接失败"); },
            .finally =
                [done = sending_.begin()] {
                    ProgressHUD::dismiss();
                    done();
                },
        });
}

void ItemFeedBackView::textViewDidBeginEditing(TextView&) {
    // Only the suggestion moves the form; the e-mail field has no such handler, as it sits near
    // the top.
    changeTop(GlobalFunction::getTfUpValueBy3_5inchValue(kShortScreenLift));
}

void ItemFeedBackView::textViewDidEndEditing(TextView&) {
    changeTop(0);
}

// A typed Return ends the editing instead of breaking the line; a pasted text keeps its line breaks.
bool ItemFeedBackView::textViewShouldChangeTextInRange(TextView& view, TextRange,
                                                       const std::string& replacement) {
    // The comparison is with the whole replacement: "\n" alone ends the editing, while "a\nb" goes
    // in unchanged.
    if (replacement != "\n") return true;
    view.resignFirstResponder();
    return false;
}

void ItemFeedBackView::textViewDidChange(TextView&) {
    checkTextState();
}

bool ItemFeedBackView::textFieldShouldReturn(TextField&) {
    // Return in the e-mail field leads on to the suggestion, whose begin-editing callback then
    // moves the form.
    tv->becomeFirstResponder();
    return false;
}
