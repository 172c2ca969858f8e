#include "platform/ui/application/SdlX11SharedImage.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <string_view>

namespace platform {

namespace {

// A segment's id means nothing to a server on another machine, which could even attach a different one.
bool isLocal(Display* display) {
    const std::string_view name = XDisplayString(display);
    return name.starts_with(':') || name.starts_with("unix:");
}

bool attachFailed = false;

int noteAttachFailure(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

// The server answers an attach it cannot make with an error, which Xlib's default handler would end the
// app for: it is caught here, waiting for the server's answer once.
bool attach(Display* display, XShmSegmentInfo& info) {
    attachFailed = false;
    const auto previous = XSetErrorHandler(noteAttachFailure);
    const bool sent = XShmAttach(display, &info);
    XSync(display, False);
    XSetErrorHandler(previous);
    return sent && !attachFailed;
}

}  // namespace

struct SdlX11SharedImage::Segment {
    Display* display = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo info{};
    bool attached = false;
    ~Segment() {
        if (attached) XShmDetach(display, &info);
        if (image) {
            image->data = nullptr;  // the segment's, not the image's to free
            XDestroyImage(image);
        }
        if (info.shmaddr) shmdt(info.shmaddr);
    }
};

std::unique_ptr<SdlX11SharedImage> SdlX11SharedImage::create(Display* display, Visual* visual, int depth,
                                                             int width, int height) {
    if (!isLocal(display) || !XShmQueryExtension(display) || width <= 0 || height <= 0) return nullptr;
    auto segment = std::make_unique<Segment>();
    segment->display = display;
    segment->info.shmid = -1;
    segment->image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &segment->info,
                                     unsigned(width), unsigned(height));
    if (!segment->image) return nullptr;
    const size_t bytes = size_t(segment->image->bytes_per_line) * size_t(height);
    segment->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment->info.shmid < 0) return nullptr;
    void* mapped = shmat(segment->info.shmid, nullptr, 0);
    // Marked for removal at once: it goes when both sides have let go of it, also if the app dies.
    shmctl(segment->info.shmid, IPC_RMID, nullptr);
    if (mapped == reinterpret_cast<void*>(-1)) return nullptr;
    segment->info.shmaddr = segment->image->data = static_cast<char*>(mapped);
    segment->info.readOnly = True;
    segment->attached = attach(display, segment->info);
    if (!segment->attached) return nullptr;
    return std::unique_ptr<SdlX11SharedImage>(new SdlX11SharedImage(std::move(segment)));
}

SdlX11SharedImage::SdlX11SharedImage(std::unique_ptr<Segment> segment) : segment_(std::move(segment)) {}

SdlX11SharedImage::~SdlX11SharedImage() = default;

bool SdlX11SharedImage::fits(const SDL_Surface& shown) const {
    return shown.w == segment_->image->width && shown.h == segment_->image->height;
}

// Nothing waits for the server to have read the last frame: the next one writes only its own changed
// area, which its own request draws again right after, so the window always ends with the newest pixels.
void SdlX11SharedImage::send(const SDL_Surface& shown, const SDL_Rect& area, ::Window window, GC gc) {
    XImage& image = *segment_->image;
    const size_t rowBytes = size_t(area.w) * 4;
    for (int row = area.y; row < area.y + area.h; ++row) {
        const size_t offset = size_t(area.x) * 4;
        std::memcpy(image.data + size_t(row) * size_t(image.bytes_per_line) + offset,
                    static_cast<const char*>(shown.pixels) + size_t(row) * size_t(shown.pitch) + offset,
                    rowBytes);
    }
    XShmPutImage(segment_->display, window, gc, &image, area.x, area.y, area.x, area.y, unsigned(area.w),
                 unsigned(area.h), False);
}

}  // namespace platform
#endif
