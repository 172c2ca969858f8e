/*
 * Builds the towing search form, sends the query and opens the record found. The two choosers
 * write currentSelectedType and currentSelectedCarHead, and refreshUI copies these into their
 * fields; commitAction reads the strings, not the fields. It joins the province and the typed
 * plate, turns the type title into its code and posts both with the captcha. sending_ blocks a
 * second query until the first has answered or failed, and showAnswer sorts the reply into a
 * message or the detail screen. Callbacks hold the form weakly, so it may close while a request
 * runs.
 */
#include "events/ItemIllParkTrailSearchView.h"

#include "api/APIClient.h"
#include "api/ApiConfig.h"
#include "api/GlobalDatas.h"
#include "api/ResponseEnvelope.h"
#include "events/ItemIllParkTrailDetailView.h"
#include "model/EtyCarInfo.h"
#include "model/GlobalFunction.h"
#include "model/ServedCity.h"
#include "platform/core/Text.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "ui/ButtonCategory.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewActivity.h"
#include "ui/WeakOf.h"
#include "ui/ZelFlatSelectActionSheet.h"
#include "ui/ZelHudView.h"
#include "ui/ZelTextField.h"

#include <algorithm>

using namespace platform;

namespace {

struct PlateType {
    const char* title;
    const char* code;
};
// The order here is the order in the chooser. Codes are text, so the leading zero of "02"
// survives. Titles and codes are each unique, which lets the two convert functions look up in
// either direction.
constexpr PlateType kPlateTypes[] = {
    {"小型汽车(蓝牌)", "02"}, {"大型汽车(黄牌)", "01"}, {"两、三轮摩托车", "07"}, {"轻便摩托车", "08"},
    {"挂车", "15"},           {"拖拉机", "14"},         {"农用运输车", "13"},     {"汽车警牌", "23"},
    {"摩托警牌", "24"},       {"外籍汽车(黑牌)", "06"}, {"外籍摩托车", "12"},     {"境外汽车", "05"},
    {"境外摩托车", "11"},     {"使馆汽车", "03"},       {"使馆摩托车", "09"},     {"领馆汽车", "04"},
    {"领馆摩托车", "10"},     {"教练汽车", "16"},       {"教练摩托车", "17"},     {"试验汽车", "18"},
    {"试验摩托车", "19"},     {"临时入境汽车", "20"},   {"临时入境摩托车", "21"}, {"临时行驶证", "22"},
    {"出租标志", "99"},       {"三轮车", "27"},         {"自行车", "26"},         {"军牌", "25"},
};

// The plate abbreviations of the mainland's provincial-level divisions.
constexpr const char* kProvinces[] = {"京", "津", "沪", "渝", "冀", "豫", "云", "辽", "黑", "湘", "皖",
                                      "鲁", "新", "苏", "浙", "赣", "鄂", "桂", "甘", "晋", "蒙", "陕",
                                      "吉", "闽", "贵", "粤", "青", "藏", "川", "宁", "琼"};

// Must equal a title in kPlateTypes exactly; otherwise convertCodeByType gives "" and an untouched
// form would query with an empty type.
constexpr const char* kDefaultType = "小型汽车(蓝牌)";
constexpr const char* kQueryPath = "index.php?/tuoche/query";

std::string cityProvince() {
    // Cuts by UTF-16 unit, because a Chinese character takes several bytes in UTF-8 and a cut
    // after one byte would break it. A prefix "粤B" would give "粤".
    return utf16Slice(ServedCity::kPlatePrefix, 0, 1);
}

// Form layout from the top: three captioned rows of boxes, the captcha hint and the button.
constexpr double kLeft = 10;
// With kLeft this ends at 310, which leaves the same margin of 10 on the right of the 320 wide
// form.
constexpr double kSearchWidth = 300;
constexpr double kCaptionHeight = 22;
constexpr double kBoxHeight = 40;
// From one box top to the next: 40 for the box, a gap of 10 and 22 for the next caption. The boxes
// start at 34, 106 and 178.
constexpr double kRowStep = 72;
constexpr double kFirstBoxTop = 34;
constexpr double kHeadWidth = 64;
// The box ends at 186 and the picture starts at 194, so the two widths and a gap of 8 fill the 300
// of the row.
constexpr double kCaptchaBoxWidth = 176;
constexpr double kCaptchaPictureWidth = 116;

Color ink() {
    return Color::fromRGBA255(40, 48, 58);
}

void addCaption(View& form, double boxTop, const char* text) {
    // The caption ends exactly where its box begins: for the first box, at 34, it starts at 12.
    auto label =
        std::make_shared<Label>(Rect::make(kLeft + 2, boxTop - kCaptionHeight, kSearchWidth, kCaptionHeight));
    label->setText(text);
    label->setFont(Font::systemFont(13));
    label->setTextColor(Palette::hint());
    label->setBackgroundColor(Color::clear());
    form.addSubview(label);
}

// A box with a borderless field filling it; a chooser's box shows a small arrow at its right.
template <class Field>
std::shared_ptr<View> addBox(View& form, Rect frame, std::shared_ptr<Field>& field, bool isChooser) {
    auto box = std::make_shared<View>(frame);
    form.addSubview(box);
    const double arrowWidth = isChooser ? 18 : 0;
    // Written to the caller's reference, so the form's own member holds the field. In a chooser
    // 300 wide the field is 270 wide and ends at 278, just where the arrow starts; in a plain box
    // it ends 4 before the edge.
    field = std::make_shared<Field>(Rect::make(8, 0, frame.size.width - 12 - arrowWidth, frame.size.height));
    field->setFont(Font::systemFont(16));
    field->setTextColor(ink());
    field->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    box->addSubview(field);
    if (isChooser) {
        auto arrow = std::make_shared<Label>(Rect::make(frame.size.width - 22, 0, 16, frame.size.height));
        arrow->setText("▼");
        arrow->setFont(Font::systemFont(11));
        arrow->setTextColor(Palette::hint());
        arrow->setBackgroundColor(Color::clear());
        box->addSubview(arrow);
    }
    return box;
}

void buildItemIllParkTrailSearchView(NibObjects& objects) {
    auto form = std::make_shared<ItemIllParkTrailSearchView>();
    form->setFrame(Rect::make(0, 0, 320, GlobalFunction::checkIsIPhone5State() ? 504 : 416));
    form->setBackgroundColor(Color::fromRGBA255(240, 243, 247));
    // Moves down by kRowStep per row; the hint and the button are placed from its last value, 178.
    double top = kFirstBoxTop;
    addCaption(*form, top, "号牌种类");
    form->tfCarTypeView =
        addBox(*form, Rect::make(kLeft, top, kSearchWidth, kBoxHeight), form->tfCarType, true);
    top += kRowStep;
    addCaption(*form, top, "号牌号码");
    form->tfCarNumHeadView =
        addBox(*form, Rect::make(kLeft, top, kHeadWidth, kBoxHeight), form->tfCarNumHead, true);
    // Starts at 82, after the province box and a gap of 8, and is 228 wide, so it ends at 310 like
    // the row above.
    form->tfCarNumView =
        addBox(*form, Rect::make(kLeft + kHeadWidth + 8, top, kSearchWidth - kHeadWidth - 8, kBoxHeight),
               form->tfCarNum, false);
    form->tfCarNum->setPlaceholder("如 A12345");
    top += kRowStep;
    addCaption(*form, top, "验证码");
    form->tfYanZhengView =
        addBox(*form, Rect::make(kLeft, top, kCaptchaBoxWidth, kBoxHeight), form->tfYanZheng, false);
    form->tfYanZheng->setPlaceholder("请输入右侧字符");
    form->imgVYanZheng = std::make_shared<ImageView>(
        Rect::make(kLeft + kSearchWidth - kCaptchaPictureWidth, top, kCaptchaPictureWidth, kBoxHeight));
    form->imgVYanZheng->setBackgroundColor(Color::fromRGBA255(226, 231, 238));
    form->addSubview(form->imgVYanZheng);
    auto hint =
        std::make_shared<Label>(Rect::make(kLeft + kSearchWidth - 160, top + kBoxHeight + 2, 160, 18));
    hint->setText("看不清？点击图片换一张");
    hint->setFont(Font::systemFont(12));
    hint->setTextAlignment(TextAlignment::Right);
    hint->setTextColor(Palette::hint());
    hint->setBackgroundColor(Color::clear());
    form->addSubview(hint);
    form->btnSearch = std::make_shared<Button>(Rect::make(kLeft, top + kRowStep, kSearchWidth, 42));
    form->btnSearch->setTitle("查询");
    form->btnSearch->setTitleFont(Font::boldSystemFont(17));
    form->btnSearch->setBackgroundColor(GlobalFunction::getColorFromR(0, 136, 177));
    form->btnSearch->layer().setCornerRadius(4);
    form->addSubview(form->btnSearch);
    objects.addTopLevelObject(form);
}

const NibRegistration kItemIllParkTrailSearchViewLayout{ItemIllParkTrailSearchView::kClassName,
                                                        buildItemIllParkTrailSearchView};

const ScreenRegistration kItemIllParkTrailSearchViewScreen{
    ItemIllParkTrailSearchView::kClassName,
    [] { GlobalNaviAction::PushComView(ItemIllParkTrailSearchView::initView()); }};

// The first record of an accepted answer, when "data" is a list that starts with a record naming its
// plate; the detail screen is titled with it.
const Json* firstRecord(const ResponseEnvelope& envelope) {
    const Json& data = envelope.data();
    // The array check comes first, and an empty list must be caught before front() is called on
    // it.
    if (!data.isArray() || data.size() == 0) return nullptr;
    const Json& record = data.items().front();
    if (!record.isObject() || !GlobalFunction::checkIsNotNull(record["hphm"])) return nullptr;
    // Points into the envelope's data, so the envelope must stay alive while the record is used.
    return &record;
}

}  // namespace

std::shared_ptr<ItemIllParkTrailSearchView> ItemIllParkTrailSearchView::initView() {
    auto form = inits<ItemIllParkTrailSearchView>();
    if (!form) return nullptr;
    form->setTitleString("违停拖车查询");
    form->initUIAndEvent();
    return form;
}

// Needs the layout's fields and boxes to exist, since it dereferences them without a check.
void ItemIllParkTrailSearchView::initUIAndEvent() {
    // The province is chosen separately, so the limit covers the rest of the plate, as in
    // "A12345".
    tfCarNum->setLimitLen(kPlateLength);
    tfCarNum->setInputCharType(2);
    listCarType = plateTypeTitles();
    listCarHead = provinceAbbreviations();
    for (View* box : {tfCarTypeView.get(), tfCarNumHeadView.get(), tfCarNumView.get(), tfYanZhengView.get()})
        GlobalFunction::proccessLayerBorder(*box, Color{1, 1, 1, 1}, Color::white(0.8, 1), 1, 2);
    // The cast gives the list one element type; tfCarNum is a ZelTextField, and the braces cannot
    // deduce a common type by themselves.
    for (TextField* field :
         {tfCarType.get(), tfCarNumHead.get(), static_cast<TextField*>(tfCarNum.get()), tfYanZheng.get()})
        field->setBorderStyle(TextBorderStyle::None);
    // The two chooser fields only display. With touches off, a tap falls through to the box around
    // them, which carries the tap action set below.
    tfCarType->setUserInteractionEnabled(false);
    tfCarNumHead->setUserInteractionEnabled(false);
    tfYanZheng->setDelegate(this);
    const auto weak = weakOf(*this);
    // Wraps a method as an action that does nothing once the form is gone. The form owns the views
    // that keep these actions, so a strong pointer here would keep the form alive for good.
    const auto run = [weak](void (ItemIllParkTrailSearchView::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };
    setClickAction(*btnSearch, run(&ItemIllParkTrailSearchView::commitAction));
    // Set before refreshUI, which copies them into the fields.
    currentSelectedType = kDefaultType;
    currentSelectedCarHead = cityProvince();
    refreshUI();
    GlobalFunction::proccessTapAction(*tfCarTypeView, run(&ItemIllParkTrailSearchView::selectCarTypeAction));
    GlobalFunction::proccessTapAction(*tfCarNumHeadView,
                                      run(&ItemIllParkTrailSearchView::selectCarNumHeadAction));
    GlobalFunction::proccessTapAction(*imgVYanZheng, run(&ItemIllParkTrailSearchView::getCaptureImage));
    getCaptureImage();
}

void ItemIllParkTrailSearchView::selectCarTypeAction() {
    // Passes a pointer to the member, so that choose can both read the current choice and store
    // the new one there.
    choose(listCarType, &ItemIllParkTrailSearchView::currentSelectedType, "选择号牌种类");
}

void ItemIllParkTrailSearchView::selectCarNumHeadAction() {
    choose(listCarHead, &ItemIllParkTrailSearchView::currentSelectedCarHead, "选择");
}

// The sheet opens on the current choice and lies over the whole screen, navigation bar included.
void ItemIllParkTrailSearchView::choose(const std::vector<std::string>& list, Choice choice,
                                        const std::string& title) {
    GlobalFunction::hideKeyBoard();
    auto sheet = ZelFlatSelectActionSheet::withSelectedObj(list, this->*choice, title);
    // Choice and fields change only when the sheet confirms; closing it otherwise leaves both as
    // they were.
    sheet->setConfirmSelect([weak = weakOf(*this), choice](const std::string& chosen) {
        if (auto self = weak.lock()) {
            (*self).*choice = chosen;
            self->refreshUI();
        }
    });
    sheet->showShape();
    // Takes the view two levels up if there is one, then the direct parent, and the form itself
    // when it has no parent.
    View* parent = superview() && superview()->superview() ? superview()->superview() : superview();
    sheet->showInView(parent ? *parent : *this);
}

void ItemIllParkTrailSearchView::refreshUI() {
    tfCarType->setText(currentSelectedType);
    tfCarNumHead->setText(currentSelectedCarHead);
}

void ItemIllParkTrailSearchView::getCaptureImage() {
    // Paired with stopAct in the finally callback, which is separate from completed so that the
    // busy sign also ends when no picture came.
    startAct(*imgVYanZheng);
    const auto weak = weakOf(*this);
    GlobalDatas::fetchYanZhengMa({
        .completed =
            [weak](std::shared_ptr<Image> image) {
                if (auto self = weak.lock(); self && image) self->imgVYanZheng->setImage(std::move(image));
            },
        .finally =
            [weak] {
                if (auto self = weak.lock()) stopAct(*self->imgVYanZheng);
            },
    });
}

// While a query is on its way a further tap (or Return) asks nothing.
void ItemIllParkTrailSearchView::commitAction() {
    // Stands before the checks, so the Return key and the button are blocked alike during a query.
    if (sending_.isSending()) return;
    const std::string plate = tfCarNum->text();
    const std::string captcha = tfYanZheng->text();
    if (plate.empty()) return GlobalFunction::alertDirect("请输入车牌");
    if (captcha.empty()) return GlobalFunction::alertDirect("请输入验证码");
    GlobalFunction::hideKeyBoard();
    const auto client = APIClient::initWithBaseURL("http://" + ApiServerHost() + "/QTLNKAPIServer/");
    // Still ahead of the progress sign and sending_.begin(), so returning here leaves nothing to
    // undo.
    if (!client) return ZelHudView::showWithStatus("网络连接失败");
    ProgressHUD::showWithStatus("正在查找", ProgressHUDMask::Clear);
    // With "粤", "A12345" and the default type, hphm is "粤A12345" and hpzl is "02". The type title
    // itself is not sent.
    const FormFields fields{{"hphm", currentSelectedCarHead + plate},
                            {"hpzl", convertCodeByType(currentSelectedType)},
                            {"captcha", captcha}};
    // The busy sign goes whether or not the screen is still there; only a shown screen acts on the answer.
    const auto weak = weakOf(*this);
    // Both callbacks hold a copy of done and call it; a path that skipped it would leave the form
    // refusing further queries.
    const SendingGuard::End done = sending_.begin();
    client->post(
        kQueryPath, fields,
        [weak, done](Json answer) {
            // Dismissed before showAnswer, which may put up a message of its own that must not be
            // taken down again.
            ProgressHUD::dismiss();
            done();
            if (auto self = weak.lock()) self->showAnswer(answer);
        },
        [done](APIClient::Failure, const std::string&) {
            ProgressHUD::dismiss();
            done();
            ZelHudView::showWithStatus("网络连接失败");
        });
}

bool ItemIllParkTrailSearchView::textFieldShouldReturn(TextField&) {
    commitAction();
    // commitAction makes its own checks, so Return with an empty field gives the same alert as the
    // button.
    return false;
}

// "ok" in any case opens the first record; a refusal shows the service's message. Anything else, a
// null answer, no records or a record that does not name its plate, is "获取失败".
void ItemIllParkTrailSearchView::showAnswer(const Json& answer) {
    const ResponseEnvelope envelope(answer);
    // Has to come before the envelope's status is read: a reply that is not an object has no
    // message to show.
    if (!answer.isObject()) return ZelHudView::showWithStatus("获取失败");
    if (!envelope.isOKIgnoringCase()) {
        const std::string message = GlobalFunction::getSaveString(envelope.msg());
        // A refusal with a null or empty message falls back to the general text, so the user does
        // not see a blank notice.
        return ZelHudView::showWithStatus(message.empty() ? "获取失败" : message);
    }
    const Json* record = firstRecord(envelope);
    if (!record) return ZelHudView::showWithStatus("获取失败");
    GlobalNaviAction::PushComView(
        ItemIllParkTrailDetailView::initViewWithEty(EtyCarInfo::initEtyWithDic(*record)));
}

std::string ItemIllParkTrailSearchView::convertCodeByType(const std::string& type) {
    // Compares the whole title, so "挂车" gives "15", while a shortened or padded title gives "".
    const auto found =
        std::ranges::find_if(kPlateTypes, [&](const PlateType& plate) { return type == plate.title; });
    return found == std::end(kPlateTypes) ? std::string() : found->code;
}

std::string ItemIllParkTrailSearchView::convertTypeByCode(const Json& code) {
    // Takes the code as the record delivers it, which may be null; the detail screen calls this
    // for its first row. "02" gives "小型汽车(蓝牌)", and an unlisted code leaves the row without text.
    for (const PlateType& plate : kPlateTypes)
        if (GlobalFunction::checkSaveIsEqualToString(code, Json(plate.code))) return plate.title;
    return {};
}

std::vector<std::string> ItemIllParkTrailSearchView::plateTypeTitles() {
    std::vector<std::string> titles;
    for (const PlateType& plate : kPlateTypes) titles.emplace_back(plate.title);
    return titles;
}

std::vector<std::string> ItemIllParkTrailSearchView::provinceAbbreviations() {
    // The city's province goes in first and is skipped in the loop, so it is not listed twice.
    // With "粤" the list runs "粤", "京", "津" and so on, and still has 31 entries.
    std::vector<std::string> provinces{cityProvince()};
    for (const char* province : kProvinces)
        if (province != provinces.front()) provinces.emplace_back(province);
    return provinces;
}
