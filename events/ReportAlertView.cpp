/*
 * Builds the fault report form, fills it with behaviour and sends it with its photos. The
 * registered layout creates the views, and initView then wires them, so initUIAndEvents counts on
 * their being there. sendAction checks the input and makes sure of a place, from a fix already
 * held or a new one; postReport gathers the fields, waits for the photo text and posts. The
 * attempt's done callback travels along these steps to the one that ends it. The delegate methods
 * at the end slide the form so that the field being edited stays in view.
 */
#include "events/ReportAlertView.h"

#include "api/APIClient.h"
#include "api/ApiConfig.h"
#include "api/ResponseEnvelope.h"
#include "events/ReportFixRequest.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "model/GlobalObjEty.h"
#include "platform/core/NumberFormat.h"
#include "platform/services/map/UserLocation.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/view/Window.h"
#include "ui/ButtonCategory.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/SendingGuard.h"
#include "ui/StringCategory.h"
#include "ui/SubViewHitView.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelFlatSelectActionSheet.h"
#include "ui/ZelHudView.h"

using namespace platform;

// The text is both what the user sees and the key: the sheet hands back the chosen text and
// getReportType finds its code here, so no two texts may be equal. The first entry is the choice a
// new form starts with.
const ReportAlertView::FaultType ReportAlertView::kFaultTypes[4] = {
    {"设施占道", "311"}, {"设施破损", "312"}, {"断电", "313"}, {"其他", "314"}};

namespace {

// The form from the top: device code, fault type, name and phone side by side, the place with the
// locate button, the photos with the voice button, the send button; it fits 376 points.
constexpr double kWidth = 320;
constexpr double kRowHeight = 34;
constexpr double kCaptionWidth = 66;
constexpr double kPhotoSide = 64;
// The locate button takes its top from this box too, so moving the box keeps the two level.
const Rect kPlaceBox = Rect::make(10, 128, 254, 76);

Color ink() {
    return Color::fromRGBA255(40, 48, 58);
}

// A framed row with its caption; a SubViewHitView lets touches beside its fields through.
template <class Row = SubViewHitView>
std::shared_ptr<Row> row(ReportAlertView& form, Rect frame, const char* caption) {
    auto container = std::make_shared<Row>(frame);
    form.addSubview(container);
    // The place and photo rows pass no caption, as their content uses the row from its left edge.
    if (!caption) return container;
    auto label = std::make_shared<Label>(Rect::make(8, 0, kCaptionWidth - 8, frame.size.height));
    label->setText(caption);
    label->setFont(Font::systemFont(13));
    label->setTextColor(Palette::hint());
    label->setBackgroundColor(Color::clear());
    container->addSubview(label);
    return container;
}

std::shared_ptr<TextField> field(View& container, double captionWidth, const char* placeholder) {
    // The field takes what the caption leaves, less 6 points at the right: 300 - 66 - 6 = 228 in
    // the device code row, 145 - 44 - 6 = 95 in the name and phone rows.
    auto input = std::make_shared<TextField>(Rect::make(
        captionWidth, 0, container.bounds().size.width - captionWidth - 6, container.bounds().size.height));
    input->setFont(Font::systemFont(14));
    input->setTextColor(ink());
    input->setPlaceholder(placeholder);
    input->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    container.addSubview(input);
    return input;
}

void buildFields(ReportAlertView& form) {
    form.item0Container = row(form, Rect::make(10, 8, 300, kRowHeight), "设备编号");
    form.lbItem0 = field(*form.item0Container, kCaptionWidth, "设备上的编号（必填）");
    // A plain View, unlike the other rows, because the whole row is the tap target that opens the
    // sheet; a row that lets touches through would miss taps beside the text.
    form.item1Container = row<View>(form, Rect::make(10, 48, 300, kRowHeight), "故障类型");
    form.lbItem1 = std::make_shared<Label>(Rect::make(kCaptionWidth, 0, 200, kRowHeight));
    form.lbItem1->setFont(Font::systemFont(14));
    form.lbItem1->setTextColor(ink());
    form.lbItem1->setBackgroundColor(Color::clear());
    form.item1Container->addSubview(form.lbItem1);
    auto chevron = std::make_shared<Label>(Rect::make(276, 0, 16, kRowHeight));
    chevron->setText("›");
    chevron->setFont(Font::systemFont(20));
    chevron->setTextColor(Palette::hint());
    chevron->setBackgroundColor(Color::clear());
    form.item1Container->addSubview(chevron);
    form.item2TFBHContainer = row(form, Rect::make(10, 88, 145, kRowHeight), "姓名");
    form.item2TF = field(*form.item2TFBHContainer, 44, "选填");
    form.item3TFBHContainer = row(form, Rect::make(165, 88, 145, kRowHeight), "电话");
    form.item3TF = field(*form.item3TFBHContainer, 44, "选填");
}

void buildPlaceAndPhotos(ReportAlertView& form) {
    form.item4Container = row(form, kPlaceBox, nullptr);
    form.tv = std::make_shared<TextView>(form.item4Container->bounds());
    form.tv->setFont(Font::systemFont(14));
    form.tv->setTextColor(ink());
    form.item4Container->addSubview(form.tv);
    form.lbTip = std::make_shared<Label>(Rect::make(6, 8, 240, 18));
    form.lbTip->setText("故障设备所在位置");
    form.lbTip->setFont(Font::systemFont(13));
    form.lbTip->setTextColor(Palette::hint());
    form.lbTip->setBackgroundColor(Color::clear());
    // The hint lies over the text view, so it must leave touches alone for a tap on it to start
    // editing.
    form.lbTip->setUserInteractionEnabled(false);
    form.item4Container->addSubview(form.lbTip);

    // Three photos of 64 points and 20 points for the gaps make 212, so the row ends at x = 222,
    // clear of the frame that starts at 244.
    form.itemImageContainerV = row(form, Rect::make(10, 212, 3 * kPhotoSide + 20, kPhotoSide), nullptr);
    form.lbTipVoice = std::make_shared<Label>();
    // The locate button stands beside the place box, as on the traffic form.
    form.buildSharedViews(*form.itemImageContainerV, Rect::make(244, 206, 70, 76),
                          Rect::make(272, kPlaceBox.minY(), 40, 40), form, form.lbTipVoice);
}

void buildReportAlertView(NibObjects& objects) {
    auto form = std::make_shared<ReportAlertView>(Rect::make(0, 0, kWidth, 376));
    form->setBackgroundColor(Palette::formGround());
    // Both background views are added before the rows and so lie behind them. They get the taps
    // beside the fields, which close the keyboard.
    form->backTapView = std::make_shared<View>(form->bounds());
    form->backTapView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    form->addSubview(form->backTapView);
    form->backTapView2 = std::make_shared<View>(Rect::make(0, 0, kWidth, 210));
    form->addSubview(form->backTapView2);
    buildFields(*form);
    buildPlaceAndPhotos(*form);
    form->btnSend = std::make_shared<Button>(Rect::make(10, 296, 300, 40));
    form->btnSend->setTitle("提交");
    form->btnSend->setTitleFont(Font::boldSystemFont(17));
    form->btnSend->setBackgroundColor(GlobalFunction::getColorFromR(0, 136, 177));
    form->btnSend->layer().setCornerRadius(4);
    form->addSubview(form->btnSend);
    // The call button has nothing to do yet, so it is kept off the screen.
    form->btnCall = std::make_shared<Button>(Rect::make(0, 0, 0, 0));
    form->btnCall->setHidden(true);
    form->addSubview(form->btnCall);
    objects.addTopLevelObject(form);
}

const NibRegistration kReportAlertViewLayout{ReportAlertView::kClassName, buildReportAlertView};

}  // namespace

std::shared_ptr<ReportAlertView> ReportAlertView::initView() {
    auto form = inits<ReportAlertView>();
    if (form) form->initUIAndEvents();
    return form;
}

void ReportAlertView::initUIAndEvents() {
    clearColor(*preBtnContainer);
    confiPreBtns();
    // Has to be set before refrehItem1 below, which shows this text in the fault type row.
    currentChoosenItem = kFaultTypes[0].text;
    tv->setDelegate(this);
    clearColor(*itemImageContainerV);
    clearColor(*tv);
    clearColor(*backTapView);
    clearColor(*backTapView2);
    for (const auto& input : {lbItem0, item2TF, item3TF}) input->setDelegate(this);
    for (View* container :
         std::initializer_list<View*>{item0Container.get(), item1Container.get(), item2TFBHContainer.get(),
                                      item3TFBHContainer.get(), item4Container.get()})
        proccessBorder(*container);
    // The form owns the views that keep these actions, so the actions hold it weakly; a strong
    // pointer would keep the form alive for good.
    const auto weak = weakOf(*this);
    setTapActionDirect(*item1Container, [weak] {
        if (const auto self = weak.lock()) self->item1SelectAction();
    });
    for (const auto& background : {backTapView, backTapView2})
        setTapActionDirect(*background, [] { GlobalFunction::hideKeyBoard(); });
    setClickAction(*btnSend, [weak] {
        if (const auto self = weak.lock()) self->sendAction();
    });
    setClickAction(*btnCall, [weak] {
        if (const auto self = weak.lock()) self->callAction();
    });
    wireSharedViews();
    refrehItem1();
    checkTextState();
}

void ReportAlertView::proccessBorder(View& view) {
    GlobalFunction::proccessLayerBorder(view, Color{1, 1, 1, 1}, GlobalFunction::getColorFromR(0, 136, 177),
                                        1, 4);
}

// Fault type

void ReportAlertView::item1SelectAction() {
    GlobalFunction::hideKeyBoard();
    std::vector<std::string> texts;
    for (const FaultType& type : kFaultTypes) texts.emplace_back(type.text);
    auto sheet = ZelFlatSelectActionSheet::withSelectedObj(texts, currentChoosenItem, "请选择");
    sheet->showShape();
    // The sheet is shown in the window and not in the form, so it can outlast the form; a choice
    // made after that is dropped.
    sheet->setConfirmSelect([weak = weakOf(*this)](const std::string& chosen) {
        const auto self = weak.lock();
        if (!self) return;
        self->currentChoosenItem = chosen;
        self->refrehItem1();
    });
    // Without a window no sheet appears and the current choice stays.
    if (const auto window = GlobalObjEty::sharedWin()) sheet->showInView(*window);
}

void ReportAlertView::refrehItem1() {
    GlobalFunction::giveValueToLabel(*lbItem1, Json(currentChoosenItem));
}

std::string ReportAlertView::getReportType() const {
    // Goes by the text, so "断电" gives "313"; a text that is not in the table gives an empty code.
    for (const FaultType& type : kFaultTypes) {
        if (currentChoosenItem == type.text) return type.code;
    }
    return "";
}

// Sending

// A report always carries a place: without the locate button's fix, one is taken now, and without any
// fix nothing is sent. While one report is on its way a further tap sends nothing.
void ReportAlertView::sendAction() {
    if (sending_.isSending()) return;
    GlobalFunction::hideKeyBoard();
    // Both checks come before begin, so a refused tap leaves the form ready to send. The code is
    // trimmed first, so one made of spaces alone counts as missing.
    if (trimValue(lbItem0->text()).empty()) return EtyModal::proccessQueryWithAlertContent("请输入设备编号");
    if (attachImgList.empty()) return EtyModal::proccessQueryWithAlertContent("至少选择一张照片");
    // From here on further taps are ignored until done has run, so a new way out of the steps
    // below must call it or pass it on.
    SendingGuard::End done = sending_.begin();
    ProgressHUD::showWithStatus("正在查找", ProgressHUDMask::Clear);
    // A fix from the locate button or from an earlier attempt is used again, without waiting for a
    // new one.
    if (currentLocation) return postReport(std::move(done));
    const auto weak = weakOf(*this);
    // Held in a member, since the request has to live on after this method returns, until the fix
    // or the failure comes.
    sendFix_ = std::make_unique<ReportFixRequest>(
        [weak, done](const UserLocation& location) {
            const auto self = weak.lock();
            // With the form gone there is nothing to send, but the busy sign doesn't belong to the
            // form and still has to be taken down.
            if (!self) return ProgressHUD::dismiss();
            self->sendFix_.reset();
            self->currentLocation = location.location();
            self->postReport(done);
        },
        [weak, done] {
            ProgressHUD::dismiss();
            done();
            if (const auto self = weak.lock()) self->sendFix_.reset();
            showLocateFailed();
        });
    sendFix_->start();
}

void ReportAlertView::postReport(SendingGuard::End done) {
    // sendAction comes here with a fix it already held or has just stored; the default coordinate
    // merely keeps an empty optional from being read.
    const Coordinate2D place = currentLocation ? currentLocation->coordinate : Coordinate2D{};
    // The fields are copied now, so typing while the photos are prepared doesn't change the
    // report. The photo text is put in later by position: "imagedata" must stay at index 3, and a
    // field added before it means changing that index.
    FormFields fields{{"devicecode", trimValue(lbItem0->text())},
                      {"eventsubtype", getReportType()},
                      {"occplace", tv->text()},
                      {"imagedata", ""},
                      {"longitude", formatFixed6(place.longitude)},
                      {"latitude", formatFixed6(place.latitude)},
                      {"name", item2TF->text()},
                      {"phone", item3TF->text()}};
    // The lambda is mutable because it fills in its own copy of the fields and then moves it into
    // the post, so it is good for one call.
    getImgStringThen([fields = std::move(fields), done = std::move(done)](std::string photos) mutable {
        fields[3].second = std::move(photos);
        // The answer or the failure shows in the toast, the busy sign goes and the form sends again.
        const auto answered = [done](const std::string& text) {
            ProgressHUD::dismiss();
            done();
            ZelHudView::showWithStatus(text);
        };
        const auto client = APIClient::initWithBaseURL("http://" + ApiServerHost() + "/");
        if (!client) return answered("网络连接失败");
        // These callbacks hold done and not the form, so the outcome is still told if the form is
        // closed while the post runs.
        client->post(
            kUploadPath, std::move(fields), [answered](Json answer) { answered(answerText(answer)); },
            [answered](APIClient::Failure, const std::string&) { answered("网络连接失败"); });
    });
}

// "status" in any letter case; a success shows its "data" text, a refusal its "msg". An answer that
// carries no text of its own shows the outcome in words.
std::string ReportAlertView::answerText(const Json& answer) {
    if (!answer.isObject()) return "获取失败";
    const ResponseEnvelope envelope(answer);
    if (envelope.isOKIgnoringCase()) {
        const std::string* data = envelope.data().asString();
        // Only a missing text falls back to the fixed words; an empty string is still a text and
        // is shown as it is.
        return data ? *data : "提交成功";
    }
    const std::string* msg = envelope.msg().asString();
    return msg ? *msg : "提交失败";
}

void ReportAlertView::locateButtonFixed(const UserLocation& location) {
    // Replaces any fix held so far, and the next send goes out with this place at once.
    currentLocation = location.location();
}

// Keyboard

void ReportAlertView::changeTop(float top) {
    ReportFormView::changeTop(top);
    // Every move sets the flag again, so the next end of editing slides the form back unless
    // another field announces itself first.
    markShowAnimate = true;
}

void ReportAlertView::textViewDidBeginEditing(TextView&) {
    changeTop(kPlaceEditingTop);
}

void ReportAlertView::textViewDidEndEditing(TextView&) {
    // The place box takes no notice of the flag: leaving it starts a slide to 0 whatever comes
    // next, and a field that then begins editing sets its own top.
    changeTop(0);
}

// Moving from one field to another slides the form straight to the new field's place; ending editing
// slides it back.
bool ReportAlertView::textFieldShouldBeginEditing(TextField&) {
    // The new field is asked before the old one ends. Going from name to phone, the flag turns
    // false here, the end of the name field skips its slide to 0 and sets the flag again, and the
    // phone field then moves the form to kPhoneEditingTop in one go.
    markShowAnimate = false;
    return true;
}

void ReportAlertView::textFieldDidBeginEditing(TextField& field) {
    // The device code is the top row and needs no shift. The call still matters when coming from a
    // lower field, whose own slide back was skipped.
    if (&field == lbItem0.get()) changeTop(0);
    if (&field == item2TF.get()) changeTop(kNameEditingTop);
    if (&field == item3TF.get()) changeTop(kPhoneEditingTop);
    markShowAnimate = true;
}

void ReportAlertView::textFieldDidEndEditing(TextField&) {
    // The flag is true here if no other field is about to begin, as when the keyboard is closed,
    // and then the form returns to its place.
    if (markShowAnimate) changeTop(0);
    markShowAnimate = true;
}

// Return leads from the device code to the place and from the name to the phone, where it closes
// the keyboard. The place is a text view and doesn't come through here, so the chain pauses there.
bool ReportAlertView::textFieldShouldReturn(TextField& field) {
    if (&field == lbItem0.get()) tv->becomeFirstResponder();
    if (&field == item2TF.get()) item3TF->becomeFirstResponder();
    if (&field == item3TF.get()) field.resignFirstResponder();
    return false;
}
