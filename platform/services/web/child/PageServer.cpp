/*
 * Answers requests about a single web page, one at a time over a socket, and draws slices of that
 * page into memory handed in by the caller. The serve loop reads a message, answer picks the
 * handler by type, and the handler unpacks the fields, works on the page and packs one reply. A
 * Load must come first, since the page it makes is what the other handlers use. A handler that
 * returns nothing ends the loop, so a malformed request stops the serving instead of getting an
 * error reply.
 */
#include "platform/services/web/child/PageServer.h"

#include "platform/services/web/WebPage.h"
#include "platform/services/web/WebScript.h"
#include "platform/services/web/child/SliceDrawing.h"
#include "platform/services/web/wire/PageBounds.h"
#include "platform/services/web/wire/PageFields.h"
#include "platform/ui/draw/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Packs alpha, red, green and blue from the high byte down, each clamped to 0..1 and rounded to
// 0..255. Opaque with red 1, green 0.5 and blue 0 gives 0xFFFF8000, as 127.5 rounds up to 128.
std::uint32_t packed(Color colour) {
    const auto channel = [](double value) {
        return std::uint32_t(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    return channel(colour.alpha) << 24 | channel(colour.red) << 16 | channel(colour.green) << 8 |
           channel(colour.blue);
}

// A missing field fails, and so does NaN, because both comparisons are then false.
bool isSize(std::optional<double> value, double largest) {
    return value && *value >= 0 && *value <= largest;
}

}  // namespace

// The slice memory must stay valid while requests are served, as each Draw writes into it at an
// offset.
PageServer::PageServer(int socket, std::uint8_t* slices)
    : channel_(socket, PageMessageLimits::kMaxToProcess), slices_(slices) {}

PageServer::~PageServer() = default;

void PageServer::serve() {
    // Ready goes out before any request is read; if it cannot be sent, nothing is served.
    if (!channel_.send({PageMessageType::Ready, {}})) return;
    while (const auto request = channel_.receive()) {
        auto reply = answer(*request);
        if (!reply || !channel_.send(std::move(*reply))) return;
    }
}

std::optional<PageMessage> PageServer::answer(const PageMessage& request) {
    // One page for the server's life: a second Load ends the serving, even when the first page was
    // refused, because page_ is set by then.
    if (request.type == PageMessageType::Load) return page_ ? std::nullopt : load(request.payload);
    if (!page_) return std::nullopt;  // every other request is about the page
    switch (request.type) {
        case PageMessageType::LayOut:
            return layOut(request.payload);
        case PageMessageType::Draw:
            return draw(request.payload);
        case PageMessageType::LinkAt:
            return linkAt(request.payload);
        case PageMessageType::Evaluate:
            return evaluate(request.payload);
        case PageMessageType::Picture:
            return takePicture(request.payload);
        case PageMessageType::HidePicture:
            return hidePicture(request.payload);
        default:
            return std::nullopt;
    }
}

std::optional<PageMessage> PageServer::load(const Bytes& fields) {
    PageFieldReader reader(fields);
    auto base = reader.text();
    const auto width = reader.number(), height = reader.number();
    auto html = reader.text();
    // The optionals are dereferenced only after isWhole has passed; the same check guards the
    // other handlers.
    if (!reader.isWhole() || !isSize(width, 1e5) || !isSize(height, 1e5)) return std::nullopt;
    page_ = std::make_shared<WebPage>(*html, std::move(*base), [this](const std::string& url) {
        // named_ keeps an address from being listed twice, even across answers. The limit is
        // tested before the insert, so an address turned away by a full list is not marked and can
        // still be listed if named again later.
        if (pictures_.size() < std::size_t(PageBounds::kMaxPictures) && named_.insert(url).second)
            pictures_.push_back(url);
    });
    html->clear();
    // A refused page is still answered, with a lone false flag where laidOut would write true and
    // the rest.
    if (page_->isRefused()) return PageMessage{PageMessageType::Loaded, PageFieldWriter().flag(false).take()};
    viewWidth_ = *width;
    viewHeight_ = *height;
    page_->layOut({*width, *height});
    return laidOut(PageMessageType::Loaded);
}

// The page's size, ground and title, with the pictures it named since the last answer.
PageMessage PageServer::laidOut(PageMessageType type) {
    PageFieldWriter writer;
    if (type == PageMessageType::Loaded) writer.flag(true);
    writer.number(page_->size().width).number(page_->size().height).count(packed(page_->background()));
    writer.text(page_->title()).text(page_->baseUrl());
    writer.count(std::uint32_t(pictures_.size()));
    for (const std::string& url : pictures_) writer.text(url);
    // Only the list is emptied; named_ stays, so the next answer carries just new addresses.
    pictures_.clear();
    return {type, writer.take()};
}

std::optional<PageMessage> PageServer::layOut(const Bytes& fields) {
    PageFieldReader reader(fields);
    const auto width = reader.number(), height = reader.number();
    if (!reader.isWhole() || !isSize(width, 1e5) || !isSize(height, 1e5)) return std::nullopt;
    page_->layOut({*width, *height});
    return laidOut(PageMessageType::LaidOut);
}

// Draws into the place the app names, which it does not show from until the answer comes.
std::optional<PageMessage> PageServer::draw(const Bytes& fields) {
    PageFieldReader reader(fields);
    const auto top = reader.number(), width = reader.number(), height = reader.number(),
               scale = reader.number();
    const auto place = reader.count();
    if (!reader.isWhole() || !top || !isSize(width, 1e5) || !isSize(height, 1e5) || !isSize(scale, 4))
        return std::nullopt;
    // Rounded up so that a part pixel at the edge gets a whole one: 375 by 100.3 at scale 2 is 750
    // by 201 pixels, or 603000 bytes at four bytes each.
    const int pixelWidth = int(std::ceil(*width * *scale)), pixelHeight = int(std::ceil(*height * *scale));
    if (pixelWidth > PageBounds::kMaxSliceSide || pixelHeight > PageBounds::kMaxSliceSide)
        return std::nullopt;
    const std::size_t bytes = std::size_t(pixelWidth) * std::size_t(pixelHeight) * 4;
    // The place is a byte offset; it must fall on a whole pixel and leave room for the slice
    // before the memory ends.
    if (*place % 4 != 0 || *place > PageBounds::kSliceMemoryBytes - bytes) return std::nullopt;
    drawSlice(*page_, slices_ + *place, Rect::make(0, *top, *width, *height), *scale);
    return PageMessage{
        PageMessageType::Drawn,
        PageFieldWriter().count(std::uint32_t(pixelWidth)).count(std::uint32_t(pixelHeight)).take()};
}

std::optional<PageMessage> PageServer::linkAt(const Bytes& fields) {
    PageFieldReader reader(fields);
    const auto x = reader.number(), y = reader.number();
    if (!reader.isWhole()) return std::nullopt;
    // No link at the point goes back as empty text, not as a failure.
    return PageMessage{PageMessageType::Link,
                       PageFieldWriter().text(page_->linkAt({*x, *y}).value_or("")).take()};
}

std::optional<PageMessage> PageServer::evaluate(const Bytes& fields) {
    PageFieldReader reader(fields);
    const auto script = reader.text();
    const auto x = reader.number(), y = reader.number(), width = reader.number(), height = reader.number();
    if (!reader.isWhole()) return std::nullopt;
    // Stored before the script runs, because the callbacks below read these members at call time.
    // A later script thus sees its own scroll offset and viewport through the same WebScript.
    scrollX_ = *x;
    scrollY_ = *y;
    viewWidth_ = *width;
    viewHeight_ = *height;
    // Made at the first script and then kept, so what one script defines is there for the next.
    if (!script_) {
        script_ = std::make_unique<WebScript>(WebScript::Page{
            [this](Point point) { return page_->elementsAt(point); },
            [this] {
                return Point{scrollX_, scrollY_};
            },
            [this] {
                return Size{viewWidth_, viewHeight_};
            },
        });
    }
    return PageMessage{PageMessageType::Evaluated, PageFieldWriter().text(script_->evaluate(*script)).take()};
}

// A picture past the page's pixel budget is missing, as one that could not be had.
std::optional<PageMessage> PageServer::takePicture(const Bytes& fields) {
    PageFieldReader reader(fields);
    const auto url = reader.text();
    const auto has = reader.flag();
    const auto bytes = reader.text();
    if (!reader.isWhole()) return std::nullopt;
    std::shared_ptr<Image> image;
    if (*has && picturePixels_ < PageBounds::kMaxPicturePixels) {
        // The decoder is given what is left of the budget, and only a decoded picture is charged:
        // one of 1000 by 800 takes 800000 pixels from it.
        image = Image::decode(byteSpanOf(*bytes), PageBounds::kMaxPicturePixels - picturePixels_);
        if (image) picturePixels_ += (long long)image->width() * image->height();
    }
    // The page is told even when the image is null. The reply says only whether the layout
    // changes; the page's new size goes out in the answer to a LayOut.
    const bool changesLayout = page_->setImage(*url, std::move(image));
    return PageMessage{PageMessageType::PictureTaken, PageFieldWriter().flag(changesLayout).take()};
}

std::optional<PageMessage> PageServer::hidePicture(const Bytes& fields) {
    PageFieldReader reader(fields);
    const auto url = reader.text();
    const auto hidden = reader.flag();
    if (!reader.isWhole()) return std::nullopt;
    page_->setImageHidden(*url, *hidden);
    return PageMessage{PageMessageType::PictureHidden, {}};
}

}  // namespace platform
