/*
 * Builds and fills the about screen in two stages. The registered layout function creates the
 * boxes, labels and lines with their frames; initView then runs initUIAndEvents, which colours
 * them, measures the text and hangs the page into its outer scroll view. Until that second stage
 * mainView and lbContent have no parent view, so both stages are needed for a complete screen. The
 * app's name and version come from the bundle, the update date from a constant in the class.
 */
#include "app/ItemAboutView.h"

#include "model/GlobalFunction.h"
#include "platform/core/BundleInfo.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Screen.h"
#include "ui/CommonController.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

// The page under the navigation bar; the text box takes what the screen leaves below the first box.
double pageHeight() {
    return Screen::mainBounds().height() - Screen::statusBarHeight() - CommonController::kBarHeight;
}
constexpr double kAboutLeft = 10;
constexpr double kAboutWidth = 300;
constexpr double kRowHeight = 40;
constexpr double kTopBoxTop = 10;
// The first box is 122 points high, three rows of 40 and two separators of 1, and starts at 10.
// With a gap of 12 the second box starts at 144.
constexpr double kMidBoxTop = kTopBoxTop + 3 * kRowHeight + 2 + 12;
constexpr double kHeaderHeight = 36;
constexpr double kTextWidth = 276;

std::string appName() {
    // A bundle without a display name yields an empty string, so the name row stays blank and the
    // text begins with its fixed part.
    return BundleInfo::main().displayName.value_or("");
}

// Follows the app's name.
constexpr const char* kAboutText =
    "是本市公安交通管理部门为市民和驾驶人提供的出行信息服务。\n\n"
    "在这里可以查看路况监控快照、路况简图和诱导板信息，了解交通事件和施工管制，"
    "查询交通违法、拖车去向和便民服务网点，也可以随手报料路面情况，与交警一起守护道路畅通。\n\n"
    "路况信息由交通监控系统实时采集，仅供出行参考；请以现场交通信号、标志标线和交警指挥为准。\n\n"
    "出行路上请勿操作手机，安全驾驶，文明出行。";

std::shared_ptr<Label> makeLabel(View& parent, Rect frame, const char* text, double size, Color colour,
                                 TextAlignment alignment = TextAlignment::Left) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFont(size));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Color::clear());
    parent.addSubview(label);
    return label;
}

Color captionInk() {
    return Color::fromRGBA255(96, 106, 118);
}

Color valueInk() {
    return Color::fromRGBA255(40, 48, 58);
}

std::shared_ptr<View> line(View& parent, double top) {
    auto separator = std::make_shared<View>(Rect::make(0, top, kAboutWidth, 1));
    // The separator follows its box when the box changes width.
    separator->setAutoresizingMask(AutoresizingFlexibleWidth);
    parent.addSubview(separator);
    return separator;
}

// Three rows: the app's name, its version and the date of this version.
void buildTopBox(ItemAboutView& about) {
    about.topV = std::make_shared<View>(Rect::make(kAboutLeft, kTopBoxTop, kAboutWidth, 3 * kRowHeight + 2));
    const auto row = [&](int index, const char* title) {
        // Each row is followed by a separator of 1 point, so the rows start at 0, 41 and 82 and
        // the lines lie at 40 and 81.
        const double top = index * (kRowHeight + 1);
        makeLabel(*about.topV, Rect::make(12, top, 100, kRowHeight), title, 15, captionInk());
        // The value starts where the caption column ends, at 112, and is 176 wide. It ends at 288,
        // which leaves the same 12-point margin on the right as the caption has on the left.
        return makeLabel(*about.topV, Rect::make(112, top, kAboutWidth - 124, kRowHeight), "", 15, valueInk(),
                         TextAlignment::Right);
    };
    row(0, "应用名称")->setText(appName());
    about.lineV1 = line(*about.topV, kRowHeight);
    // The version and date labels are stored empty here; initUIAndEvents writes their texts.
    about.lbVerson = row(1, "当前版本");
    about.lineV2 = line(*about.topV, 2 * kRowHeight + 1);
    about.lbUpdateTime = row(2, "更新日期");
    about.mainView->addSubview(about.topV);
}

// The heading and, under its line, the scrolling text about the service.
void buildMidBox(ItemAboutView& about) {
    about.midV = std::make_shared<View>(
        Rect::make(kAboutLeft, kMidBoxTop, kAboutWidth, pageHeight() - kMidBoxTop - kTopBoxTop));
    makeLabel(*about.midV, Rect::make(12, 0, kAboutWidth - 24, kHeaderHeight), "关于本服务", 15, valueInk());
    about.lineV3 = line(*about.midV, kHeaderHeight);
    about.sc = std::make_shared<ScrollView>(
        Rect::make(0, kHeaderHeight + 1, kAboutWidth, about.midV->bounds().height() - kHeaderHeight - 1));
    about.midV->addSubview(about.sc);
    // Only the width counts at this point: it sets where the text wraps when placeContent sizes
    // the label. The label gets its parent there too.
    about.lbContent = std::make_shared<Label>(Rect::make(0, 0, kTextWidth, 0));
    about.lbContent->setText(appName() + kAboutText);
    about.lbContent->setNumberOfLines(0);
    about.lbContent->setFont(Font::systemFont(14));
    about.lbContent->setTextColor(Color::fromRGBA255(70, 78, 88));
    about.lbContent->setBackgroundColor(Color::clear());
    about.mainView->addSubview(about.midV);
}

void buildItemAboutView(NibObjects& objects) {
    auto about = std::make_shared<ItemAboutView>();
    about->setFrame(Rect::make(0, 0, 320, pageHeight()));
    about->backSC = std::make_shared<ScrollView>(about->bounds());
    about->backSC->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    about->addSubview(about->backSC);
    // mainView is as large as the whole page but is not added to backSC yet; the shared pointer in
    // the screen keeps it alive until initUIAndEvents adds it.
    about->mainView = std::make_shared<View>(about->bounds());
    about->mainView->setBackgroundColor(Color::clear());
    buildTopBox(*about);
    buildMidBox(*about);
    objects.addTopLevelObject(about);
}

const NibRegistration kItemAboutViewLayout{ItemAboutView::kClassName, buildItemAboutView};

const ScreenRegistration kItemAboutViewScreen{
    ItemAboutView::kClassName, [] { GlobalNaviAction::PushComView(ItemAboutView::initView()); }};

}  // namespace

std::shared_ptr<ItemAboutView> ItemAboutView::initView() {
    auto about = inits<ItemAboutView>();
    if (!about) return nullptr;
    about->setTitleString("关于我们");
    // This needs the boxes, lines and labels from the layout, as it dereferences them without a
    // check; hence the null test on the screen comes first.
    about->initUIAndEvents();
    return about;
}

void ItemAboutView::initUIAndEvents() {
    // lineColor has to be set before the loops below, since proccessBorder reads it for the frames
    // of both boxes.
    lineColor = Color::white(0.86, 1);
    for (View* separator : {lineV1.get(), lineV2.get(), lineV3.get()})
        separator->setBackgroundColor(lineColor);
    for (View* box : {topV.get(), midV.get()}) proccessBorder(*box);
    setBackgroundColor(Color::white(0.96, 1));
    placeContent();
    lbVerson->setText(BundleInfo::main().shortVersion.value_or(""));
    lbUpdateTime->setText(kUpdateTime);
    // The content takes the size of mainView, which equals the page height computed at build time.
    backSC->setContentSize(size(*mainView));
    backSC->addSubview(mainView);
}

// On a short screen the box ends between paragraphs, as if the text ended there too.
void ItemAboutView::viewDidAppear(bool animated) {
    CommonView::viewDidAppear(animated);
    sc->flashScrollIndicators();
}

void ItemAboutView::proccessBorder(View& box) const {
    GlobalFunction::proccessLayerBorder(box, Color{1, 1, 1, 1}, lineColor, 1, 6);
}

// The text sits centred in its box with the same margin above and below it.
void ItemAboutView::placeContent() {
    // Sizing comes first because the position depends on the fitted width. A label that stays 276
    // wide in the 300-point box gets a left edge of 12, and the top then takes the same 12.
    lbContent->sizeToFit();
    setLeft(*lbContent, (width(*sc) - width(*lbContent)) / 2);
    setTop(*lbContent, left(*lbContent));
    sc->addSubview(lbContent);
    // The label's bottom already includes the margin above it; adding its top once more gives an
    // equal margin below. A text 400 high with margins of 12 makes a content height of 424.
    sc->setContentSize({width(*sc), bottom(*lbContent) + top(*lbContent)});
}
