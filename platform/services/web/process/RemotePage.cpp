/*
 * Sends each request for the page as a message on its connection and folds the answers back into
 * the page's state. Loading and laying out both end in takeLayout, which raises version_, marks
 * the slices stale and starts fetching the pictures the layout named. Each picture's bytes go out
 * through setPicture, and the answer may ask for another layout, which scheduleRelayout spaces
 * out. drawSlicesFor asks for missing slices, and takeSlice keeps a drawing only if it still fits
 * the current layout. Callbacks that touch the page hold it weakly, take a null payload as no
 * answer, and return false for an answer that does not parse.
 */
#include "platform/services/web/process/RemotePage.h"

#include "platform/core/MonotonicClock.h"
#include "platform/services/web/PageImageLoader.h"
#include "platform/services/web/process/PageConnection.h"
#include "platform/services/web/wire/PageBounds.h"
#include "platform/services/web/wire/PageFields.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Larger than any page litehtml lays out within its bounds; past it an answer is nonsense.
constexpr double kLargestPageSide = 1e7;
// In points: 2048 / 2 = 1024, so a frame within it comes to at most 2048 pixels a side.
constexpr double kLargestSliceSide = PageBounds::kMaxSliceSide / PageSlices::kScale;

// A missing value fails, and so does NaN, for which both comparisons are false.
bool isSide(std::optional<double> value) {
    return value && *value >= 0 && *value <= kLargestPageSide;
}

// Rounds up so that a partly covered pixel counts whole: 100.3 points make 200.6, so 201 pixels.
int pixelsOf(double points) {
    return int(std::ceil(points * PageSlices::kScale));
}

std::pair<int, int> pixelSizeOf(const Rect& frame) {
    return {pixelsOf(frame.size.width), pixelsOf(frame.size.height)};
}

}  // namespace

// Returns before the page has been read; events.read tells the outcome later. The callbacks below
// hold only weak pointers, so the caller's pointer is what keeps the page alive.
std::shared_ptr<RemotePage> RemotePage::read(const std::string& html, const std::string& baseUrl,
                                             Size viewport, Events events) {
    // The constructor is private, out of make_shared's reach. The shared_ptr has to exist before
    // the callbacks can take weak pointers from it.
    std::shared_ptr<RemotePage> page(new RemotePage(std::move(events)));
    page->connection_ = PageConnection::open([weak = std::weak_ptr(page)] {
        if (const auto self = weak.lock()) self->processEnded();
    });
    if (!page->connection_) return nullptr;
    page->slices_.setMemory(page->connection_->slices());
    page->pictures_ = std::make_unique<PageImageLoader>(
        [weak = std::weak_ptr(page)](const std::string& url, std::optional<Bytes> bytes) {
            if (const auto self = weak.lock()) self->setPicture(url, bytes);
        });
    page->viewport_ = viewport;
    // A viewport height of 0 gives slices 1 point tall, and one of 1500 gives 1024. viewport_
    // keeps the uncut size, which is what the page is laid out for.
    page->slices_.setSliceHeight(std::clamp(viewport.height, 1.0, kLargestSliceSide));
    PageFieldWriter load;
    // The page last: its bytes are copied once, with nothing written after them.
    load.text(baseUrl).number(viewport.width).number(viewport.height).text(html);
    page->connection_->request({PageMessageType::Load, load.take()}, PageMessageType::Loaded,
                               PageBounds::kLoadSeconds, [weak = std::weak_ptr(page)](const Bytes* payload) {
                                   const auto self = weak.lock();
                                   if (!self || !payload) return true;
                                   PageFieldReader reader(*payload);
                                   const auto shown = reader.flag();
                                   // A page that is not shown is answered by the flag alone, so
                                   // anything after it makes the answer malformed.
                                   if (shown && !*shown) {
                                       self->events_.read(false);
                                       return reader.isWhole();
                                   }
                                   // takeLayout reads the payload from its start again with a
                                   // reader of its own.
                                   return shown && self->takeLayout(*payload, true);
                               });
    return page;
}

RemotePage::RemotePage(Events events) : events_(std::move(events)) {}

RemotePage::~RemotePage() {
    if (relayoutTimer_) RunLoop::main().unwatch(relayoutTimer_);
}

// The size, ground, title and base address of a layout, and the pictures named since the last.
bool RemotePage::takeLayout(const Bytes& payload, bool first) {
    // Everything is read and checked before a member changes, so a refused answer leaves the page
    // as it was.
    PageFieldReader reader(payload);
    // Steps over the flag the load callback has already judged.
    if (first) reader.flag();
    const auto width = reader.number(), height = reader.number();
    const auto ground = reader.count();
    auto title = reader.text(), base = reader.text();
    const auto named = reader.count();
    // The count is bounded before the loop below trusts it for its number of reads.
    if (!isSide(width) || !isSide(height) || !named || *named > std::uint32_t(PageBounds::kMaxPictures))
        return false;
    std::vector<std::string> pictures;
    for (std::uint32_t index = 0; index < *named; ++index) pictures.push_back(reader.text().value_or(""));
    // The ground, title and base address have not been checked singly; they are dereferenced below
    // only because this has passed.
    if (!reader.isWhole()) return false;
    size_ = {*width, *height};
    // The ground is packed as alpha, red, green, blue from the top byte down: 0xFF336699 gives red
    // 51, green 102, blue 153, alpha 255.
    background_ =
        Color::fromRGBA255((*ground >> 16) & 0xFF, (*ground >> 8) & 0xFF, *ground & 0xFF, *ground >> 24);
    title_ = std::move(*title);
    baseUrl_ = std::move(*base);
    lastLayout_ = monotonicSeconds();
    // Raised before new slices are asked for, so their requests carry the new number and takeSlice
    // can tell them from drawings of the earlier layout.
    ++version_;
    slices_.markStale();
    // Counted before the events go out, so isComplete called from one of them already sees these
    // pictures as open.
    picturesOpen_ += int(pictures.size());
    if (first) {
        // Set before the event, so a drawSlicesFor made from its handler gets past the read_
        // check. Later layouts redraw for the last visible part themselves.
        read_ = true;
        events_.read(true);
    } else {
        drawSlicesFor(visible_);
        events_.changed();
    }
    for (const std::string& url : pictures) pictures_->fetch(url);
    return true;
}

void RemotePage::layOut(Size viewport) {
    viewport_ = viewport;
    slices_.setSliceHeight(std::clamp(viewport.height, 1.0, kLargestSliceSide));
    layOutNow();
}

void RemotePage::layOutNow() {
    // Zero stands for no timer; clearing it lets scheduleRelayout set a new one later.
    if (relayoutTimer_) RunLoop::main().unwatch(std::exchange(relayoutTimer_, 0));
    // Cleared when the request goes out, not when it is answered: a picture taken in between sets
    // it again and so gets a layout of its own.
    layoutWanted_ = false;
    layingOut_ = true;
    PageFieldWriter fields;
    fields.number(viewport_.width).number(viewport_.height);
    connection_->request({PageMessageType::LayOut, fields.take()}, PageMessageType::LaidOut,
                         PageBounds::kLayOutSeconds, [weak = weak_from_this()](const Bytes* payload) {
                             const auto self = weak.lock();
                             if (!self || !payload) return true;
                             // Cleared before scheduleRelayout below, which does nothing while a
                             // layout is under way.
                             self->layingOut_ = false;
                             const bool taken = self->takeLayout(*payload, false);
                             self->scheduleRelayout();  // pictures that came meanwhile
                             return taken;
                         });
}

// Pictures coming one after another lay the page out every kRelayoutSeconds at most; the last at once.
void RemotePage::scheduleRelayout() {
    if (!layoutWanted_ || layingOut_) return;
    // With no picture open there is no later one to wait for, so the delay would gain nothing.
    if (picturesOpen_ == 0) return layOutNow();
    // The timer already set serves the pictures that come before it fires.
    if (relayoutTimer_) return;
    relayoutTimer_ = RunLoop::main().watch(-1, 0, [weak = weak_from_this()](short) {
        if (const auto self = weak.lock()) self->layOutNow();
    });
    // Seconds from now: with the last layout at 10.0, a call at 10.1 waits 0.2, and one at 10.5
    // gives -0.2, raised to 0.
    const double due = lastLayout_ + kRelayoutSeconds - monotonicSeconds();
    RunLoop::main().setWatchDeadline(relayoutTimer_, std::max(0.0, due));
}

void RemotePage::drawSlicesFor(const Rect& visible) {
    // Kept even when nothing can be drawn yet, since later layouts, arriving slices and hidden
    // pictures redraw for this part.
    visible_ = visible;
    if (!read_ || connection_->isEnded()) return;
    for (int index : slices_.missing(wantedNow()))
        if (!drawSlice(index)) return;  // asked again when a drawing under way comes
}

std::vector<int> RemotePage::wantedNow() const {
    return slices_.wanted(visible_.minY(), visible_.maxY(), size_.height);
}

bool RemotePage::isComplete(const Rect& visible) const {
    if (!read_ || picturesOpen_ > 0 || layoutWanted_ || layingOut_) return false;
    // A view reaching past the page's end needs nothing drawn there.
    const double bottom = std::min(visible.maxY(), size_.height);
    for (int index : slices_.wanted(visible.minY(), bottom, size_.height)) {
        const Rect frame = slices_.frameOf(index, size_.width);
        // The wanted slices include neighbours out of view, which need not be ready. With slices
        // 800 tall and a view from 800 to 1600, slice 0 only touches the top and slice 2 the
        // bottom, so slice 1 alone counts.
        const bool inView = frame.maxY() > visible.minY() && frame.minY() < bottom;
        if (inView && !slices_.isCurrent(index)) return false;
    }
    return true;
}

Rect RemotePage::sliceFrameOf(int index) const {
    // A page 1300 points wide gets slices 1024 wide; the height was already limited when it was
    // set.
    return slices_.frameOf(index, std::min(size_.width, kLargestSliceSide));
}

// False when no place is free for it now.
bool RemotePage::drawSlice(int index) {
    const Rect frame = sliceFrameOf(index);
    const auto [width, height] = pixelSizeOf(frame);
    // This takes a place in the slice memory, which takeSlice hands back or keeps through
    // slices_.drawn on each of its paths.
    const auto drawing = slices_.ask(index, width, height, wantedNow());
    if (!drawing) return false;
    PageFieldWriter fields;
    fields.number(frame.minY()).number(frame.size.width).number(frame.size.height).number(PageSlices::kScale);
    fields.count(std::uint32_t(drawing->place));
    // The top and version are captured as they stand now, to be compared with the page's state
    // when the answer comes.
    connection_->request({PageMessageType::Draw, fields.take()}, PageMessageType::Drawn,
                         PageBounds::kDrawSeconds,
                         [weak = weak_from_this(), drawing = *drawing, top = frame.minY(),
                          version = version_](const Bytes* payload) {
                             const auto self = weak.lock();
                             return !self || self->takeSlice(drawing, top, version, payload);
                         });
    return true;
}

// The slice is shown where it was drawn; one of an earlier layout or slice height is dropped and asked for
// again.
bool RemotePage::takeSlice(const PageSlices::Drawing& drawing, double top, unsigned version,
                           const Bytes* payload) {
    if (!payload) {
        slices_.drawn(drawing, false, {});
        return true;
    }
    PageFieldReader reader(*payload);
    const auto width = reader.count(), height = reader.count();
    // The drawing has to have exactly the pixel size asked for, since the app reads the place at
    // that size.
    if (!reader.isWhole() || int(*width) != drawing.width || int(*height) != drawing.height) {
        slices_.drawn(drawing, false, {});
        return false;
    }
    const Rect frame = sliceFrameOf(drawing.index);
    // The version catches a new layout, the other two a new slice height. Going from 800 to 600
    // moves slice 2 from 1600 to 1200, but slice 0 stays at 0 and is told apart by its height,
    // 1600 pixels against 1200.
    const bool current = version == version_ && top == frame.minY() &&
                         pixelSizeOf(frame) == std::pair(drawing.width, drawing.height);
    slices_.drawn(drawing, current, wantedNow());
    // Asks again for a slice just dropped and for those that found no place earlier. A drawing
    // that came too late is still a valid answer, hence the true below.
    drawSlicesFor(visible_);
    if (current) events_.changed();
    return true;
}

void RemotePage::linkAt(Point point, std::function<void(const std::string& url)> found) {
    PageFieldWriter fields;
    fields.number(point.x).number(point.y);
    connection_->request({PageMessageType::LinkAt, fields.take()}, PageMessageType::Link,
                         PageBounds::kLinkSeconds,
                         [weak = weak_from_this(), found = std::move(found)](const Bytes* payload) {
                             const auto self = weak.lock();
                             // Without an answer `found` is not called at all, unlike `done` in
                             // evaluate.
                             if (!self || !payload) return true;
                             PageFieldReader reader(*payload);
                             const auto url = reader.text();
                             if (!reader.isWhole()) return false;
                             found(*url);
                             return true;
                         });
}

void RemotePage::evaluate(const std::string& script, Point scrollOffset, Size viewport,
                          std::function<void(const std::string&)> done) {
    PageFieldWriter fields;
    fields.text(script)
        .number(scrollOffset.x)
        .number(scrollOffset.y)
        .number(viewport.width)
        .number(viewport.height);
    connection_->request({PageMessageType::Evaluate, fields.take()}, PageMessageType::Evaluated,
                         PageBounds::kScriptSeconds, [done = std::move(done)](const Bytes* payload) {
                             // The page itself is not needed here, so the callback does not look
                             // for it; a missing answer still reaches `done`, as empty text.
                             if (!payload) {
                                 done({});
                                 return true;
                             }
                             PageFieldReader reader(*payload);
                             const auto value = reader.text();
                             if (!reader.isWhole()) return false;
                             done(*value);
                             return true;
                         });
}

// A picture that could not be fetched is sent too, with the flag false: its answer is what counts
// it out of picturesOpen_, and without that isComplete would stay false. The flag also tells a
// failed fetch from empty bytes.
void RemotePage::setPicture(const std::string& url, const std::optional<Bytes>& bytes) {
    PageFieldWriter fields;
    fields.text(url).flag(bytes.has_value());
    fields.text(bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())
                      : std::string_view());
    connection_->request({PageMessageType::Picture, fields.take()}, PageMessageType::PictureTaken,
                         PageBounds::kPictureSeconds, [weak = weak_from_this()](const Bytes* payload) {
                             const auto self = weak.lock();
                             if (!self || !payload) return true;
                             PageFieldReader reader(*payload);
                             const auto changesLayout = reader.flag();
                             if (!reader.isWhole()) return false;
                             // Counted down before scheduleRelayout, so the last picture finds
                             // none open and lays out at once.
                             --self->picturesOpen_;
                             // Joined with the earlier value, so a picture that changes nothing
                             // does not cancel the layout another one needs.
                             self->layoutWanted_ = self->layoutWanted_ || *changesLayout;
                             self->scheduleRelayout();
                             self->events_.changed();
                             return true;
                         });
}

void RemotePage::setPictureHidden(const std::string& url, bool hidden) {
    PageFieldWriter fields;
    fields.text(url).flag(hidden);
    connection_->request({PageMessageType::HidePicture, fields.take()}, PageMessageType::PictureHidden,
                         PageBounds::kDrawSeconds, [weak = weak_from_this()](const Bytes* payload) {
                             const auto self = weak.lock();
                             if (!self || !payload) return true;
                             // Hiding leaves the layout and version_ alone and only has the slices
                             // redrawn. They go stale on the answer, so the redrawing is asked for
                             // after the process has dealt with the change.
                             self->slices_.markStale();
                             self->drawSlicesFor(self->visible_);
                             return payload->empty();
                         });
}

void RemotePage::processEnded() {
    // A layout has no process left to go to, so the timer goes first. The size, title and kept
    // slices stay as they were.
    if (relayoutTimer_) RunLoop::main().unwatch(std::exchange(relayoutTimer_, 0));
    if (read_) {
        events_.lost();
    } else {
        events_.read(false);
    }
}

}  // namespace platform
