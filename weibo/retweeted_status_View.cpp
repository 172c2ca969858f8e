/*
 * Builds and fills the box for one forwarded post. The registered builder makes a label and a
 * photo at template positions, setUI adds border and fill, and showForwarded measures the text,
 * places or removes the photo and returns the height that the caller needs for its row. The photo
 * is not added back once removed, so a box serves a single post.
 */
#include "weibo/retweeted_status_View.h"

#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"
#include "weibo/DemoCell.h"
#include "weibo/WeiboStatusFields.h"

using namespace platform;

namespace {

constexpr double kPhotoSide = 65;

void buildRetweetedStatusView(NibObjects& objects) {
    auto box = std::make_shared<retweeted_status_View>();
    box->setFrame(Rect::make(0, 0, DemoCell::kTextWidth, retweeted_status_View::kLayoutHeight));
    box->contentLabel = std::make_shared<Label>(Rect::make(10, 5, DemoCell::kForwardedTextWidth, 20));
    box->contentLabel->setFont(Font::systemFont(14));
    box->contentLabel->setNumberOfLines(0);
    box->contentLabel->setLineBreakMode(LineBreakMode::WordWrap);
    box->contentLabel->setTextColor(Color::white(0.3, 1));
    box->contentLabel->setBackgroundColor(Color::clear());
    box->photo = std::make_shared<ImageView>(
        Rect::make(10, retweeted_status_View::kPhotoLayoutTop, kPhotoSide, kPhotoSide));
    box->photo->setContentMode(ContentMode::ScaleAspectFill);
    box->photo->setClipsToBounds(true);
    box->photo->setBackgroundColor(Color::white(0.88, 1));
    box->addSubview(box->contentLabel);
    box->addSubview(box->photo);
    objects.addTopLevelObject(box);
}

// Links the builder to the class name, the same arrangement as for the timeline cell.
const NibRegistration kRetweeted_status_ViewLayout{retweeted_status_View::kClassName,
                                                   buildRetweetedStatusView};

}  // namespace

std::shared_ptr<retweeted_status_View> retweeted_status_View::initView() {
    return inits<retweeted_status_View>();
}

// The builder sets no border or fill, so a new box stays plain until this is called.
void retweeted_status_View::setUI() {
    styleBox(*this);
}

void retweeted_status_View::styleBox(View& box) {
    box.layer().setBorderColor(GlobalFunction::getColorFromR(210, 210, 210));
    box.layer().setBorderWidth(2);
    box.layer().setCornerRadius(5);
    box.setBackgroundColor(GlobalFunction::getColorFromR(245, 245, 245));
}

double retweeted_status_View::showForwarded(const Json& retweeted) {
    const std::string text = WeiboStatusFields::forwardedText(retweeted);
    // Measured at the label's own width, since wrapping and therefore height depend on it.
    const double r = DemoCell::textHeight(text, DemoCell::kForwardedTextWidth);
    contentLabel->setFrame(Rect::make(10, 5, DemoCell::kForwardedTextWidth, r));
    contentLabel->setText(text);
    // Height without a picture: 285 - 270 + r is r + 15, which is 5 points above the text and 10
    // below. A text of 40 gives 55.
    double height = kLayoutHeight - 270 + r;
    if (const auto address = WeiboStatusFields::thumbnail(retweeted)) {
        // The top works out as r + 10, 5 points under the text, while the left edge stays as laid
        // out. For a text of 40 the photo spans 50 to 115.
        photo->setFrame(Rect::make(photo->frame().minX(), kPhotoLayoutTop + r - 190, kPhotoSide, kPhotoSide));
        // Asks for twice the photo's side and captures the view weakly, so the callback does not
        // keep it alive.
        photoLoader_.load(*address, {kPhotoSide * 2, kPhotoSide * 2},
                          [weak = std::weak_ptr(photo)](ImageUrlLoader::Loaded loaded) {
                              if (auto view = weak.lock())
                                  view->setImage(std::move(loaded.picture), std::move(loaded.filteredCopy));
                          });
        // Replaces the text-only height with r + 95, leaving 20 points under the photo: 135 for a
        // text of 40.
        height = kLayoutHeight - 190 + r;
    } else {
        photo->removeFromSuperview();
    }
    // Only the height changes here; the caller positions the box afterwards.
    setFrame(Rect::make(frame().minX(), frame().minY(), frame().width(), height));
    return height;
}
