#pragma once
#include "platform/core/Bytes.h"
#include "platform/core/RunLoop.h"
#include "platform/services/web/process/PageSlices.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PageConnection;
class PageImageLoader;

// A page read, laid out and drawn in its own process, as the app sees it: its size, title and ground from
// the process's answers, its drawn slices, and what lies under a point or a script finds, all asked for
// and answered later. The pictures the page names are fetched here (PageImageLoader, given up with the
// page) and their bytes handed to the process, which decodes them; the page is laid out again at most
// every kRelayoutSeconds while they come, and once when the last is in. Main thread only.
class RemotePage : public std::enable_shared_from_this<RemotePage> {
public:
    static constexpr double kRelayoutSeconds = 0.3;

    struct Events {
        std::function<void(bool shown)> read;  // once: the page was read and laid out, or is not shown
        std::function<void()> changed;         // laid out again, a slice came, a picture was taken
        std::function<void()> lost;            // its process ended for a fault after it was read
    };

    // Starts reading the page in a process; null when no process can be started.
    static std::shared_ptr<RemotePage> read(const std::string& html, const std::string& baseUrl,
                                            Size viewport, Events events);
    ~RemotePage();

    bool isRead() const { return read_; }
    Size size() const { return size_; }
    const std::string& title() const { return title_; }
    const std::string& baseUrl() const { return baseUrl_; }
    Color background() const { return background_; }
    const PageSlices& slices() const { return slices_; }

    void layOut(Size viewport);
    // Asks for the slices a view of the page over `visible` needs.
    void drawSlicesFor(const Rect& visible);
    // Whether the slices in view are drawn, the pictures are in and no layout waits.
    bool isComplete(const Rect& visible) const;

    // The link under a point of the page, if the process says within a tap's wait.
    void linkAt(Point point, std::function<void(const std::string& url)> found);
    // The script's value as text; empty for none, an error, or no answer in time.
    void evaluate(const std::string& script, Point scrollOffset, Size viewport,
                  std::function<void(const std::string&)> done);
    void setPictureHidden(const std::string& url, bool hidden);

private:
    explicit RemotePage(Events events);
    bool takeLayout(const Bytes& payload, bool first);
    void layOutNow();
    void scheduleRelayout();
    bool drawSlice(int index);
    bool takeSlice(const PageSlices::Drawing& drawing, double top, unsigned version, const Bytes* payload);
    // The slices the view of the page now needs.
    std::vector<int> wantedNow() const;
    // The part of the page the slice draws as the page now stands: no wider than a slice may be.
    Rect sliceFrameOf(int index) const;
    void processEnded();
    void setPicture(const std::string& url, const std::optional<Bytes>& bytes);

    Events events_;
    std::shared_ptr<PageConnection> connection_;
    std::unique_ptr<PageImageLoader> pictures_;
    bool read_ = false;
    Size viewport_;
    Size size_;
    std::string title_, baseUrl_;
    Color background_{1, 1, 1, 1};
    PageSlices slices_;
    Rect visible_;
    unsigned version_ = 0;  // of the layout, so a slice of an earlier one is dropped
    int picturesOpen_ = 0;  // named and not yet taken by the process
    bool layoutWanted_ = false;
    bool layingOut_ = false;
    double lastLayout_ = -1;  // monotonic seconds
    WatchId relayoutTimer_ = 0;
};

}  // namespace platform
