/*
 * Lays out and fills one timeline row. The registered builder makes the subviews at template
 * positions, and showStatus then moves them to fit the measured text and takes one of three paths:
 * own picture, forwarded box, or text alone. Each path sets the cell's frame to its final height.
 * Between two posts prepareForReuse must run, because showStatus does not itself undo what the
 * previous post removed or added.
 */
#include "weibo/WeiboStatusCell.h"

#include "platform/core/Json.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "weibo/DemoCell.h"
#include "weibo/WeiboStatusFields.h"
#include "weibo/WeiboTimeText.h"
#include "weibo/retweeted_status_View.h"

using namespace platform;

namespace {

constexpr double kPhotoSide = 65;
constexpr double kPhotoLeft = 60;

void buildWeiboStatusCell(NibObjects& objects) {
    auto cell = std::make_shared<WeiboStatusCell>();
    cell->setFrame(Rect::make(0, 0, 320, 285));
    cell->setSelectionStyle(TableViewCellSelectionStyle::Gray);
    auto avatar = std::make_shared<ImageView>(imageNamed("weiboAvatar"));
    avatar->setFrame(Rect::make(10, 10, 40, 40));
    cell->timeLabel = std::make_shared<Label>(Rect::make(60, 10, 200, 18));
    cell->timeLabel->setFont(Font::systemFont(12));
    cell->timeLabel->setTextColor(Palette::hint());
    cell->contentLabel =
        std::make_shared<Label>(Rect::make(60, WeiboStatusCell::kContentTop, DemoCell::kTextWidth, 20));
    cell->contentLabel->setFont(Font::systemFont(14));
    cell->contentLabel->setNumberOfLines(0);
    cell->contentLabel->setLineBreakMode(LineBreakMode::WordWrap);
    cell->contentLabel->setTextColor(Color::white(0.1, 1));
    cell->photo = std::make_shared<ImageView>(
        Rect::make(kPhotoLeft, WeiboStatusCell::kPhotoLayoutTop, kPhotoSide, kPhotoSide));
    cell->photo->setContentMode(ContentMode::ScaleAspectFill);
    cell->photo->setClipsToBounds(true);
    cell->photo->setBackgroundColor(Color::white(0.9, 1));
    // The photo is left out here because it keeps its grey fill, which shows until a picture is
    // set. The list type is spelled out since the elements are pointers to different view classes.
    for (const auto& part :
         std::initializer_list<std::shared_ptr<View>>{avatar, cell->timeLabel, cell->contentLabel})
        part->setBackgroundColor(Color::clear());
    for (const auto& part : std::initializer_list<std::shared_ptr<View>>{avatar, cell->timeLabel,
                                                                         cell->contentLabel, cell->photo})
        cell->contentView().addSubview(part);
    objects.addTopLevelObject(cell);
}

// Ties the builder to the class name during static initialisation; no code here calls the builder
// directly.
const NibRegistration kWeiboStatusCellLayout{WeiboStatusCell::kClassName, buildWeiboStatusCell};

}  // namespace

std::shared_ptr<WeiboStatusCell> WeiboStatusCell::initCell() {
    return inits<WeiboStatusCell>();
}

void WeiboStatusCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    resetToLayout();
}

// Cancels the load before clearing the image, so that the previous post's picture does not turn up
// in the reused row. The photo is added again only if a post without a picture had removed it, and
// the box is dropped because showForwarded makes a new one for each post. The labels need no
// reset, as showStatus overwrites them.
void WeiboStatusCell::resetToLayout() {
    photoLoader_.cancel();
    photo->setImage(nullptr);
    photo->setFrame(Rect::make(kPhotoLeft, kPhotoLayoutTop, kPhotoSide, kPhotoSide));
    if (!photo->superview()) contentView().addSubview(photo);
    if (forwardedBox) forwardedBox->removeFromSuperview();
    forwardedBox.reset();
}

void WeiboStatusCell::showStatus(const Json& status) {
    timeLabel->setText(WeiboTimeText::shortText(WeiboStatusFields::createdAt(status)));
    const std::string text = WeiboStatusFields::text(status);
    // The measured text height n drives the whole layout below: a text of 40 points ends at 75,
    // and a row with text alone is 90 high.
    const double n = DemoCell::textHeight(text, DemoCell::kTextWidth);
    contentLabel->setFrame(Rect::make(60, kContentTop, DemoCell::kTextWidth, n));
    contentLabel->setText(text);
    // A post with a picture of its own shows that picture; the row height counts no forwarded box then.
    if (const auto address = WeiboStatusFields::thumbnail(status)) return showPhoto(*address, n);
    photo->removeFromSuperview();
    if (const Json* retweeted = WeiboStatusFields::retweeted(status)) return showForwarded(*retweeted, n);
    setFrame(Rect::make(0, 0, 320, n + 50));
}

void WeiboStatusCell::showPhoto(const std::string& address, double textHeight) {
    setFrame(Rect::make(0, 0, 320, textHeight + 130));
    // The template top of 215 less 170 leaves 45, so the photo starts 10 points below the text.
    // With a text height of 40 it spans 85 to 150 in a row of 170.
    photo->setFrame(Rect::make(kPhotoLeft, kPhotoLayoutTop + textHeight - 170, kPhotoSide, kPhotoSide));
    // The requested size is twice the photo's side, 130 by 130. The callback holds the view
    // weakly, so a load that outlasts the view changes nothing.
    photoLoader_.load(address, {kPhotoSide * 2, kPhotoSide * 2},
                      [weak = std::weak_ptr(photo)](ImageUrlLoader::Loaded loaded) {
                          if (auto view = weak.lock())
                              view->setImage(std::move(loaded.picture), std::move(loaded.filteredCopy));
                      });
}

void WeiboStatusCell::showForwarded(const Json& retweeted, double textHeight) {
    forwardedBox = retweeted_status_View::initView();
    if (!forwardedBox) return;
    forwardedBox->setUI();
    // The box measures itself first, because both its frame and the row height need the result.
    // With a text height of 40 and a box of 55, the box spans 84 to 139 and the row is 145 high.
    const double boxHeight = forwardedBox->showForwarded(retweeted);
    forwardedBox->setFrame(Rect::make(60, textHeight + 44, DemoCell::kTextWidth, boxHeight));
    contentView().addSubview(forwardedBox);
    setFrame(Rect::make(0, 0, 320, textHeight + 50 + boxHeight));
}
