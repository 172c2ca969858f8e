/*
 * Fills and sizes a callout with a title, an address and a row of phone numbers that dial when
 * tapped. The confi methods taking a record pick its fields and decide whether the phone row
 * shows; each ends up in confiWithName, which stacks the parts from top to bottom and rebuilds the
 * number labels. Visibility has to be set before that fill, because fitHeight, its last step,
 * reads whether phoneView is hidden to work out the view's own size. The labels themselves come
 * from a builder registered under the class name.
 */
#include "cameras/PopKuaiPeiView.h"

#include "model/EtyBanShiJJTC.h"
#include "model/EtyBanShiKuaiPei.h"
#include "model/EtyBanShiZhongDui.h"
#include "model/EtyBianmin.h"
#include "model/EtyModal.h"
#include "model/EtyUserReport.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"
#include "ui/PhoneNumberText.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

constexpr double kPopWidth = 290;
constexpr double kAddressWidth = 270;
// A starting width only: sizeToFit replaces it once the number is set.
constexpr double kPhoneWidth = 200;
constexpr double kPhoneHeight = 21;
constexpr double kPhoneGap = 5;
constexpr double kMargin = 8;
const Color kPhoneColour{0, 150 / 255.0, 250 / 255.0, 1};

std::shared_ptr<Label> label(Rect frame, Font font, Color colour) {
    auto made = std::make_shared<Label>(frame);
    made->setFont(font);
    made->setTextColor(colour);
    return made;
}

void buildPopKuaiPeiView(NibObjects& objects) {
    auto view = std::make_shared<PopKuaiPeiView>();
    view->setFrame(Rect::make(0, 0, kPopWidth, 80));
    const Color ink{0.10, 0.16, 0.22, 1};
    view->lbTitle = label(Rect::make(10, 4, kAddressWidth, 22), Font::boldSystemFont(16), ink);
    view->lbAddress =
        label(Rect::make(10, 28, kAddressWidth, 20), Font::systemFont(14), Color{0.35, 0.40, 0.46, 1});
    // Zero lets the address wrap onto as many lines as it needs; confiWithName then measures the
    // height.
    view->lbAddress->setNumberOfLines(0);
    view->lbPhoneHead = label(Rect::make(10, 50, 40, kPhoneHeight), Font::systemFont(14), ink);
    view->lbPhoneHead->setText("电话:");
    // Starts at 46, right of the head, and is 234 wide, so it ends at 280 like the address above
    // it (10 + 270).
    view->phoneView = std::make_shared<View>(Rect::make(46, 50, kAddressWidth - 36, kPhoneHeight));
    // The list type is spelled out because labels and a plain view have no common element type to
    // deduce.
    for (const std::shared_ptr<View>& part : std::initializer_list<std::shared_ptr<View>>{
             view->lbTitle, view->lbAddress, view->lbPhoneHead, view->phoneView})
        view->addSubview(part);
    objects.addTopLevelObject(view);
}

const NibRegistration kPopKuaiPeiViewLayout{PopKuaiPeiView::kClassName, buildPopKuaiPeiView};

}  // namespace

// Returns nullptr when the layout yields no view, so callers have to check before filling it.
std::shared_ptr<PopKuaiPeiView> PopKuaiPeiView::initView() {
    auto view = inits<PopKuaiPeiView>();
    if (!view) return nullptr;
    view->lbTitle->setAdjustsFontSizeToFitWidth(true);
    view->setBackgroundColor(Color{0, 0, 0, 0});
    return view;
}

// Works downwards: the phone row can be placed only once the address has its wrapped height. May
// be called again on the same view, since the old number labels are cleared first.
void PopKuaiPeiView::confiWithName(const Json& name, const Json& address, const Json& phone) {
    GlobalFunction::giveValueToLabel(*lbTitle, name);
    lbAddress->setText("地址: " + GlobalFunction::getSaveString(address));
    setWidth(*lbAddress, kAddressWidth);
    // Keeps the origin and takes the height the text needs at full width; an address 40 high ends
    // at 68, which puts the phone row at 70.
    lbAddress->setFrame(Rect{lbAddress->frame().origin, lbAddress->sizeThatFits({kAddressWidth, 0})});
    setTop(*phoneView, bottom(*lbAddress) + 2);
    setTop(*lbPhoneHead, top(*phoneView));
    lbPhoneHead->sizeToFit();
    clearPrePhone();
    // x is the left edge of the next number. With numbers 90 wide, the first covers 5 to 95, the
    // second starts at 100, and x ends at 195.
    double x = kPhoneGap;
    for (const std::string& number : splitPhoneNumbers(GlobalFunction::getSaveString(phone))) {
        auto numberLabel =
            label(Rect::make(x, 0, kPhoneWidth, kPhoneHeight), lbAddress->font(), kPhoneColour);
        numberLabel->setNumberOfLines(0);
        numberLabel->setTextAlignment(lbAddress->textAlignment());
        numberLabel->setText(number);
        numberLabel->sizeToFit();
        // The number is captured by value because the loop's reference is gone by the time of the
        // tap.
        setTapActionDirect(*numberLabel, [number] { GlobalFunction::callPhoneWithNum(number); });
        phoneView->addSubview(numberLabel);
        currentPhoneViewList.push_back(numberLabel);
        x = right(*numberLabel) + kPhoneGap;
    }
    // The row never gets narrower than its laid out 234. Three numbers 90 wide bring x to 290, and
    // fitHeight then widens the callout to 46 + 290 + 8 = 344.
    setWidth(*phoneView, std::max(kAddressWidth - 36, x));
    fitHeight();
}

// The row is shown first so that the fitHeight at the end of the fill counts it, even if the
// previous record had hidden it.
void PopKuaiPeiView::confiWithPhoneRow(const Json& name, const Json& address, const Json& phone) {
    showPhoneHead();
    confiWithName(name, address, phone);
}

// The phone row's head shows only when there is a number.
void PopKuaiPeiView::confiWithOptionalPhone(const Json& name, const Json& address, const Json& phone) {
    confiWithPhoneRow(name, address, phone);
    // Has to follow the fill, which turns the head on again. phoneView itself stays visible, so
    // the height still includes its row.
    if (GlobalFunction::getSaveString(phone).empty()) lbPhoneHead->setHidden(true);
}

void PopKuaiPeiView::confiEty(const EtyBianmin& place) {
    confiWithOptionalPhone(place.name, place.address, place.phone);
}

void PopKuaiPeiView::confiEty(const EtyBanShiKuaiPei& place) {
    confiWithOptionalPhone(place.name, place.address, place.phone);
}

// The number labels are still built, but inside a hidden row, so they count for neither the height
// nor the width.
void PopKuaiPeiView::confiZhongDuiEty(const EtyBanShiZhongDui& office) {
    hidePhoneHead();
    confiWithName(office.name, office.address, office.phone);
}

void PopKuaiPeiView::confiJJTCEty(const EtyBanShiJJTC& place) {
    confiWithPhoneRow(place.name, place.address, place.phone);
}

void PopKuaiPeiView::confiUserReportEty(const EtyUserReport& report) {
    hidePhoneHead();
    // A missing subtype is passed on as nullopt, which keeps it distinct from one that is present
    // but empty.
    const auto code = report.eventsubtype.isPresent()
                          ? std::optional<std::string>(GlobalFunction::getSaveString(report.eventsubtype))
                          : std::nullopt;
    confiWithName(Json(EtyModal::getReportNameByType(code)), report.occplace, Json(""));
}

void PopKuaiPeiView::showPhoneHead() {
    lbPhoneHead->setHidden(false);
    phoneView->setHidden(false);
    fitHeight();
}

void PopKuaiPeiView::hidePhoneHead() {
    lbPhoneHead->setHidden(true);
    phoneView->setHidden(true);
    fitHeight();
}

// The list is the record of which labels to take out of phoneView; without this step a refill
// would lay new numbers over the old ones.
void PopKuaiPeiView::clearPrePhone() {
    for (const auto& shown : currentPhoneViewList) shown->removeFromSuperview();
    currentPhoneViewList.clear();
}

// The callout takes the view's size, so the view ends under the last row it shows and is wide enough
// for a long row of numbers.
void PopKuaiPeiView::fitHeight() {
    const bool phoneShown = !phoneView->isHidden();
    setHeight(*this, (phoneShown ? bottom(*phoneView) : bottom(*lbAddress)) + kMargin);
    setWidth(*this, std::max(kPopWidth, phoneShown ? right(*phoneView) + kMargin : kPopWidth));
}
