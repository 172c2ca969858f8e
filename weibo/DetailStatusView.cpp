/*
 * Shows one Weibo post: its text, its date, and either its picture or the forwarded post in a box.
 * setTheIDString() creates the client and the spinner and sends the request; the engine callbacks
 * then lead to showStatus() or showLoadFailure(). showStatus() lays out the text at once, while a
 * picture arrives later, when the content is enlarged and the date moved down. The text's height
 * is handed along, since everything below the text is placed from it. The scroll view and text
 * label come from the layout, so they must exist before a post is shown.
 */
#include "weibo/DetailStatusView.h"

#include "model/GlobalFunction.h"
#include "platform/core/Log.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ViewFrame.h"
#include "weibo/DemoCell.h"
#include "weibo/OfficialWeiboConfig.h"
#include "weibo/WeiboAlert.h"
#include "weibo/WeiboClients.h"
#include "weibo/WeiboStatusFields.h"
#include "weibo/WeiboTimeText.h"
#include "weibo/retweeted_status_View.h"

using namespace platform;

namespace {

constexpr const char* kShowMethod = "statuses/show.json";
constexpr double kSide = 20;  // the post's text, picture, forwarded box and date start here
constexpr double kTextWidth = 280;
constexpr double kForwardedTextWidth = 260;
constexpr double kForwardedPictureLimit = 240;

void buildDetailStatusView(NibObjects& objects) {
    auto view = std::make_shared<DetailStatusView>();
    view->setFrame(Rect::make(0, 0, 320, 416));
    view->setBackgroundColor(Color{1, 1, 1, 1});
    view->scrollView = std::make_shared<ScrollView>(view->bounds());
    view->scrollView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    auto avatar = std::make_shared<ImageView>(imageNamed("weiboAvatar"));
    avatar->setFrame(Rect::make(20, 20, 44, 44));
    auto name = std::make_shared<Label>(Rect::make(76, 24, 220, 20));
    name->setText("交警微博");
    name->setFont(Font::boldSystemFont(16));
    name->setTextColor(Color::fromRGBA255(0, 118, 191));
    auto source = std::make_shared<Label>(Rect::make(76, 46, 220, 16));
    source->setText("官方微博");
    source->setFont(Font::systemFont(12));
    source->setTextColor(Palette::hint());
    view->contentTextView = std::make_shared<Label>(Rect::make(kSide, 80, kTextWidth, 20));
    view->contentTextView->setFont(Font::systemFont(16));
    view->contentTextView->setNumberOfLines(0);
    view->contentTextView->setLineBreakMode(LineBreakMode::WordWrap);
    for (const auto& part :
         std::initializer_list<std::shared_ptr<View>>{avatar, name, source, view->contentTextView})
        view->scrollView->addSubview(part);
    view->addSubview(view->scrollView);
    objects.setOutlet("scrollView", view->scrollView);
    objects.setOutlet("contentTextView", view->contentTextView);
    objects.addTopLevelObject(view);
}

const NibRegistration kDetailStatusViewLayout{DetailStatusView::kClassName, buildDetailStatusView};

// Turns pixels into points before fitting: a 1120 x 840 picture of scale 2 is 560 x 420 points,
// and a limit of 280 makes it 280 x 210.
std::shared_ptr<ImageView> pictureViewAt(double x, double y, const Image& picture, double limit) {
    const Size size = DetailStatusView::fittedSize(
        {double(picture.width()) / picture.scale(), double(picture.height()) / picture.scale()}, limit);
    return std::make_shared<ImageView>(Rect::make(x, y, size.width, size.height));
}

}  // namespace

std::shared_ptr<DetailStatusView> DetailStatusView::initView() {
    return inits<DetailStatusView>();
}

DetailStatusView::~DetailStatusView() = default;

Size DetailStatusView::fittedSize(Size picture, double limit) {
    // A picture narrower than the limit keeps its size, so nothing is enlarged. With a positive
    // limit this also keeps a zero width away from the division below.
    if (picture.width < limit) return picture;
    const float ratio = float(picture.height) / float(picture.width);
    return {limit, double(ratio * float(limit))};
}

void DetailStatusView::setTheIDString(const std::string& id) {
    idString = id;
    appKey = OfficialWeiboConfig::kAppKey;
    appSecret = OfficialWeiboConfig::kAppSecret;
    engine_ = newWeiboClient(appKey, appSecret, this);
    indicatorView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    indicatorView->setCenter({160, 175});
    addSubview(indicatorView);
    // Comes last because refresh() uses the id, the client and the spinner set up above.
    refresh(true);
}

void DetailStatusView::refresh(bool showIndicator) {
    if (showIndicator) indicatorView->startAnimating();
    engine_->loadRequestWithMethodName(kShowMethod, "GET", {{"id", idString}});
}

void DetailStatusView::showStatus(const Json& status) {
    const std::string text = WeiboStatusFields::text(status);
    // Measured at 16 points, the size of the text label's font, not at the helper's default of 14.
    const double h = DemoCell::textHeight(text, kTextWidth, 16);
    contentTextView->setFrame(Rect::make(kSide, 80, kTextWidth, h));
    contentTextView->setText(text);
    // For a text 100 points high, the text ends at 180, the date stands from 190 to 205 and the
    // content ends at 210.
    timeLabel = std::make_shared<Label>(Rect::make(kSide, h + 90, kTextWidth, 15));
    timeLabel->setFont(Font::systemFont(13));
    timeLabel->setTextColor(Color::white(0.5, 1));
    timeLabel->setText(WeiboTimeText::shortText(WeiboStatusFields::createdAt(status)));
    scrollView->addSubview(timeLabel);
    scrollView->setContentSize({320, h + 110});
    // The post's own picture comes first: a forwarded post is looked for only when there is none.
    if (const auto address = WeiboStatusFields::middlePicture(status)) return showPicture(*address, h);
    if (const Json* retweeted = WeiboStatusFields::retweeted(status)) showForwarded(*retweeted, h);
}

void DetailStatusView::showPicture(const std::string& address, double textHeight) {
    // The request's callback stopped the spinner before showStatus() ran, so it is started again
    // for the picture.
    indicatorView->startAnimating();
    pictureLoader_.load(address, {}, [this, textHeight](ImageUrlLoader::Loaded loaded) {
        const auto& picture = loaded.picture;
        indicatorView->stopAnimating();
        if (!picture) return logMessage("weibo picture failed to load", LogLevel::Warning);
        // With a text height of 100 and a picture of 280 x 210, the picture stands from 200 to
        // 410, the date moves to 420 and the content grows to 445. Until then, or if loading
        // fails, the date stays right under the text.
        pictureView = pictureViewAt(kSide, textHeight + 100, *picture, kTextWidth);
        pictureView->setImage(picture);
        const double height = pictureView->frame().height();
        scrollView->setContentSize({320, textHeight + 135 + height});
        scrollView->addSubview(pictureView);
        setTop(*timeLabel, textHeight + height + 110);
    });
}

void DetailStatusView::showForwarded(const Json& retweeted, double textHeight) {
    const std::string text = WeiboStatusFields::forwardedText(retweeted);
    const double r = DemoCell::textHeight(text, kForwardedTextWidth, 16);
    auto label = std::make_shared<Label>(Rect::make(10, 5, kForwardedTextWidth, r));
    label->setFont(Font::systemFont(16));
    label->setNumberOfLines(15);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setBackgroundColor(Color::clear());
    label->setText(text);
    // The extra 15 points are 5 above the label and 10 below it. The box is built here but joins
    // the scroll view only in placeForwardedBox().
    forwardedBox = std::make_shared<View>(Rect::make(kSide, textHeight + 100, kTextWidth, r + 15));
    retweeted_status_View::styleBox(*forwardedBox);
    forwardedBox->addSubview(label);
    if (const auto address = WeiboStatusFields::middlePicture(retweeted))
        return loadForwardedPicture(*address, textHeight);
    placeForwardedBox(textHeight, 135);
}

// The box waits for its picture; when the picture cannot be had, it shows with its text alone.
void DetailStatusView::loadForwardedPicture(const std::string& address, double textHeight) {
    indicatorView->startAnimating();
    pictureLoader_.load(address, {}, [this, textHeight](ImageUrlLoader::Loaded loaded) {
        const auto& picture = loaded.picture;
        indicatorView->stopAnimating();
        if (!picture) {
            logMessage("weibo forwarded picture failed to load", LogLevel::Warning);
            return placeForwardedBox(textHeight, 135);
        }
        // Read before the box grows, so the picture starts at the old bottom edge. A 75-point box
        // with a 180-point picture then becomes 75 + 180 + 10 = 265 high.
        const double top = forwardedBox->frame().height();
        forwardedPicture = pictureViewAt(20, top, *picture, kForwardedPictureLimit);
        forwardedPicture->setImage(picture);
        forwardedBox->addSubview(forwardedPicture);
        setHeight(*forwardedBox, float(top + forwardedPicture->frame().height() + 10));
        placeForwardedBox(textHeight, 145);
    });
}

// Reads the box's height, so the box must have its final size by now. With a text of 100, a box of
// 75 and 135 of room, the box stands from 200 to 275, the date moves to 285 and the content is 310
// high.
void DetailStatusView::placeForwardedBox(double textHeight, double roomBelow) {
    const double boxHeight = forwardedBox->frame().height();
    scrollView->setContentSize({320, textHeight + roomBelow + boxHeight});
    scrollView->addSubview(forwardedBox);
    setTop(*timeLabel, textHeight + boxHeight + 110);
}

// A post that cannot be had says so where its text would stand, so the page is never a bare header.
void DetailStatusView::showLoadFailure() {
    contentTextView->setFrame(Rect::make(kSide, 80, kTextWidth, 20));
    contentTextView->setTextColor(Color::white(0.4, 1));
    contentTextView->setText(kLoadFailedText);
}

void DetailStatusView::engineRequestDidSucceed(WeiboApiClient&, const WeiboApiRequest& request,
                                               const Json& result) {
    indicatorView->stopAnimating();
    // The answer is matched by its full address; one to another method stops the spinner and
    // changes nothing else.
    if (request.url != WeiboApiClient::apiBase() + kShowMethod) return;
    // A request can succeed and still bring no post. Without a string under "text" the result
    // counts as a failed load.
    if (result["text"].isString()) return showStatus(result);
    showLoadFailure();
}

void DetailStatusView::engineNotAuthorized(WeiboApiClient&) {
    indicatorView->stopAnimating();
    showLoadFailure();
}

// An expired login ends like a missing one: the spinner stops and the failure text is shown.
void DetailStatusView::engineAuthorizeExpired(WeiboApiClient& client) {
    engineNotAuthorized(client);
}

// Unlike the two authorization callbacks, this one also logs the error and raises an alert, on top
// of the failure text in the page.
void DetailStatusView::engineRequestDidFail(WeiboApiClient&, const WeiboApiRequest&,
                                            const std::string& error) {
    indicatorView->stopAnimating();
    logMessage("weibo status request failed: " + error, LogLevel::Warning);
    showLoadFailure();
    WeiboAlert::show("请求失败！");
}
