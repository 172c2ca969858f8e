#include "platform/services/map/TileLayer.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Hash.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/map/TileCache.h"
#include "platform/ui/draw/ClipArea.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double kGridSpacing = 32;  // points between the lines of the loading grid

std::shared_ptr<const Image> decodedTile(const std::string& body) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    return Image::decode(std::span(bytes, body.size()), TileLayer::kMaxTilePixels);
}

// Tile edges on whole device pixels, so neighbouring tiles meet without a seam and a tile drawn at its
// own size is copied pixel for pixel.
Rect snappedToPixels(cairo_t* context, const Rect& rect) {
    double left = rect.minX(), top = rect.minY(), right = rect.maxX(), bottom = rect.maxY();
    cairo_user_to_device(context, &left, &top);
    cairo_user_to_device(context, &right, &bottom);
    left = std::round(left), top = std::round(top), right = std::round(right), bottom = std::round(bottom);
    cairo_device_to_user(context, &left, &top);
    cairo_device_to_user(context, &right, &bottom);
    return Rect::make(left, top, right - left, bottom - top);
}

void drawLoadingGrid(cairo_t* context, const Rect& rect) {
    cairo_save(context);
    cairo_rectangle(context, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_clip(context);
    cairo_set_source_rgb(context, 236 / 255.0, 234 / 255.0, 228 / 255.0);
    cairo_paint(context);
    cairo_set_source_rgb(context, 220 / 255.0, 217 / 255.0, 210 / 255.0);
    cairo_set_line_width(context, 1);
    const double step = std::max(rect.width() / std::max(1.0, std::round(rect.width() / kGridSpacing)), 4.0);
    for (double x = rect.minX(); x < rect.maxX(); x += step) {
        cairo_move_to(context, x + 0.5, rect.minY());
        cairo_line_to(context, x + 0.5, rect.maxY());
    }
    for (double y = rect.minY(); y < rect.maxY(); y += step) {
        cairo_move_to(context, rect.minX(), y + 0.5);
        cairo_line_to(context, rect.maxX(), y + 0.5);
    }
    cairo_stroke(context);
    cairo_restore(context);
}

}  // namespace

std::shared_ptr<TileLayer> TileLayer::create(TileSource source, bool retina, Changed changed) {
    return std::shared_ptr<TileLayer>(new TileLayer(std::move(source), retina, std::move(changed)));
}

TileLayer::TileLayer(TileSource source, bool retina, Changed changed)
    : source_(std::move(source)), retina_(retina && source_.hasRetinaTiles()), changed_(std::move(changed)) {}

TileLayer::~TileLayer() {
    suspend();
}

int TileLayer::tileZoom(double zoom) const {
    const double rounded = std::isfinite(zoom) ? std::round(zoom) : source_.minimumZoom;
    return int(std::clamp(rounded, double(source_.minimumZoom), double(source_.maximumZoom)));
}

std::vector<TileKey> TileLayer::visibleTiles(const MapCamera& camera) const {
    const int zoom = tileZoom(camera.zoom);
    const Rect world = camera.visibleWorld();
    if (world.isEmpty() || !std::isfinite(world.minX()) || !std::isfinite(world.maxY())) return {};
    const double side = MercatorProjection::kTileSize / std::ldexp(1.0, zoom);
    const double last = std::ldexp(1.0, zoom) - 1;
    const auto index = [&](double world) { return std::clamp(std::floor(world / side), 0.0, last); };
    const int left = int(index(world.minX())), right = int(index(std::nextafter(world.maxX(), 0.0)));
    const int top = int(index(world.minY())), bottom = int(index(std::nextafter(world.maxY(), 0.0)));
    std::vector<TileKey> tiles;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) tiles.push_back({zoom, x, y});
    }
    const auto distance = [&](const TileKey& tile) {
        const Point middle = MercatorProjection::worldRect(tile).center();
        return std::hypot(middle.x - camera.centre.x, middle.y - camera.centre.y);
    };
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](const TileKey& a, const TileKey& b) { return distance(a) < distance(b); });
    return tiles;
}

bool TileLayer::isFresh(double loadedAt, double now) const {
    // The same sum as the wake-up time in update: a difference may round below the interval at that very
    // time, and the layer would then wake again and again without the clock moving on.
    return !source_.isLive() || now < loadedAt + source_.refreshInterval;
}

void TileLayer::update(const MapCamera& camera) {
    const double now = RunLoop::main().now();
    double wake = std::numeric_limits<double>::infinity();
    queue_.clear();
    for (const TileKey& tile : visibleTiles(camera)) {
        const std::string url = urlFor(tile);
        if (const TileCache::Entry* entry = TileCache::shared().find(url)) {
            // Another layer of the same tiles may have fetched it and written it to disk since this
            // one last looked there.
            if (!source_.isLive()) notOnDisk_.erase(url);
            if (isFresh(entry->loadedAt, now)) {
                if (source_.isLive()) wake = std::min(wake, entry->loadedAt + source_.refreshInterval);
                continue;
            }
        }
        if (inFlight_.contains(url) || readingDisk_.contains(url)) continue;
        if (const auto failure = failures_.find(url);
            failure != failures_.end() && now < failure->second.retryAt) {
            wake = std::min(wake, failure->second.retryAt);
            continue;
        }
        if (!source_.isLive() && !notOnDisk_.contains(url)) {
            readFromDisk(tile);
            continue;
        }
        queue_.push_back(tile);
    }
    wakeAt(wake);
    sendQueued();
}

void TileLayer::suspend() {
    queue_.clear();
    wakeAt(std::numeric_limits<double>::infinity());
}

// A single timer for the earliest retry or refresh due among the tiles on screen.
void TileLayer::wakeAt(double time) {
    if (wakeTimer_ && wakeTime_ == time && RunLoop::main().isPending(wakeTimer_)) return;
    if (wakeTimer_) RunLoop::main().cancel(wakeTimer_);
    wakeTimer_ = 0;
    if (!std::isfinite(time)) return;
    wakeTime_ = time;
    wakeTimer_ = RunLoop::main().performAfterDelay(std::max(0.0, time - RunLoop::main().now()),
                                                   [weak = weak_from_this()] {
                                                       if (const auto self = weak.lock()) {
                                                           self->wakeTimer_ = 0;
                                                           if (self->changed_) self->changed_(std::nullopt);
                                                       }
                                                   });
}

void TileLayer::readFromDisk(const TileKey& tile) {
    const std::string url = urlFor(tile);
    readingDisk_.insert(url);
    dispatchBackground([weak = weak_from_this(), tile, url] {
        const auto bytes = TileCache::readFromDisk(url);
        std::shared_ptr<const Image> image = bytes ? decodedTile(textOf(*bytes)) : nullptr;
        dispatchMain([weak, tile, url, image = std::move(image)] {
            if (image) TileCache::shared().store(url, image, RunLoop::main().now());
            if (const auto self = weak.lock())
                self->landed(tile, image ? Landing::NewImage : Landing::Failed, true);
        });
    });
}

void TileLayer::sendQueued() {
    while (int(inFlight_.size()) < kMaxRequestsInFlight && !queue_.empty()) {
        const TileKey tile = queue_.front();
        queue_.pop_front();
        fetch(tile);
    }
}

// The answer is decoded (and a lasting tile written to disk) on the transfer's worker thread; the cache
// takes it on the main loop, also when this layer is gone by then. An answer of the very bytes the tile
// in memory came from (a live tile that did not change since the last refresh) is not decoded: the tile
// keeps its image, and nothing on the screen changes.
void TileLayer::fetch(const TileKey& tile) {
    const std::string url = urlFor(tile);
    inFlight_.insert(url);
    const TileCache::Entry* held = TileCache::shared().peek(url);
    HttpRequest request;
    request.url = url;
    HttpTransport::shared().sendCompletingOnWorker(
        std::move(request), [weak = weak_from_this(), tile, url, lasting = !source_.isLive(),
                             heldDigest = held ? held->digest : std::string()](HttpResponse response) {
            const std::string digest = response.isSuccessStatus() ? sha1Hex(response.body) : std::string();
            if (!digest.empty() && digest == heldDigest) {
                dispatchMain([weak, tile, url, digest] {
                    // Had memory let the tile go meanwhile, the view's next plan asks for it again.
                    TileCache::shared().renew(url, digest, RunLoop::main().now());
                    if (const auto self = weak.lock()) self->landed(tile, Landing::SameBytes, false);
                });
                return;
            }
            std::shared_ptr<const Image> image =
                response.isSuccessStatus() ? decodedTile(response.body) : nullptr;
            if (image && lasting) TileCache::writeToDisk(url, bytesOf(response.body));
            dispatchMain([weak, tile, url, image = std::move(image), digest] {
                if (image) TileCache::shared().store(url, image, RunLoop::main().now(), digest);
                if (const auto self = weak.lock())
                    self->landed(tile, image ? Landing::NewImage : Landing::Failed, false);
            });
        });
}

void TileLayer::landed(const TileKey& tile, Landing landing, bool fromDisk) {
    const std::string url = urlFor(tile);
    const bool ok = landing != Landing::Failed;
    if (fromDisk) {
        readingDisk_.erase(url);
        if (!ok) notOnDisk_.insert(url);
    } else {
        inFlight_.erase(url);
        if (ok) {
            failures_.erase(url);
            notOnDisk_.erase(url);  // written there now, for when memory lets it go
        } else {
            Failure& failure = failures_[url];
            failure.delay =
                failure.delay > 0 ? std::min(failure.delay * 2, kLongestRetryDelay) : kFirstRetryDelay;
            failure.retryAt = RunLoop::main().now() + failure.delay;
        }
    }
    sendQueued();
    if (changed_) changed_(landing == Landing::NewImage ? std::optional(tile) : std::nullopt);
}

bool TileLayer::hasAllTiles(const MapCamera& camera) const {
    const double now = RunLoop::main().now();
    for (const TileKey& tile : visibleTiles(camera)) {
        const TileCache::Entry* entry = TileCache::shared().peek(urlFor(tile));
        if (!entry || !isFresh(entry->loadedAt, now)) return false;
    }
    return true;
}

// Drawing

std::shared_ptr<const Image> TileLayer::stored(const TileKey& tile) const {
    const TileCache::Entry* entry = TileCache::shared().peek(urlFor(tile));
    return entry ? entry->image : nullptr;
}

// A partial frame (a pulse over the map) draws only the tiles it reaches. Tiles at another scale than
// their own are filtered bilinearly straight from their pixels, as map renderers do: a zooming map draws
// them at a new scale every frame, where a quality filter's raster would cost many times over.
void TileLayer::draw(cairo_t* context, const MapCamera& camera, bool placeholders) const {
    for (const TileKey& tile : visibleTiles(camera)) {
        const Rect rect = snappedToPixels(context, camera.viewRect(MercatorProjection::worldRect(tile)));
        if (!showsInClip(context, rect)) continue;
        if (const auto image = stored(tile)) {
            drawImageBilinear(context, *image, rect);
            continue;
        }
        if (drawFromParent(context, tile, rect)) continue;
        if (placeholders) drawLoadingGrid(context, rect);
        drawChildren(context, tile, rect);
    }
}

// The piece of the nearest loaded ancestor that covers the tile, scaled up.
bool TileLayer::drawFromParent(cairo_t* context, const TileKey& tile, const Rect& rect) const {
    TileKey ancestor = tile;
    for (int level = 1; level <= kParentLevels && ancestor.zoom > source_.minimumZoom; ++level) {
        ancestor = ancestor.parent();
        const auto image = stored(ancestor);
        if (!image) continue;
        const int across = 1 << level;
        const double piece = double(image->width()) / across;
        const double pieceHigh = double(image->height()) / across;
        const Rect source = Rect::make((tile.x - ancestor.x * across) * piece,
                                       (tile.y - ancestor.y * across) * pieceHigh, piece, pieceHigh);
        drawImageBilinear(context, *image, source, rect);
        return true;
    }
    return false;
}

// Zooming out, the four tiles of the next zoom in stand in for the one not loaded yet.
void TileLayer::drawChildren(cairo_t* context, const TileKey& tile, const Rect& rect) const {
    if (tile.zoom >= source_.maximumZoom) return;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const auto image = stored({tile.zoom + 1, tile.x * 2 + dx, tile.y * 2 + dy});
            if (!image) continue;
            drawImageBilinear(
                context, *image,
                Rect::make(rect.minX() + dx * rect.width() / 2, rect.minY() + dy * rect.height() / 2,
                           rect.width() / 2, rect.height() / 2));
        }
    }
}

}  // namespace platform
