#pragma once
#include "diagrams/ZelDrawPoint.h"
#include "diagrams/ZelDrawStatis.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class Image;
}
class DiagramFillRegions;

// Colours one diagram: every link's road area of the grey base picture is filled, from the link's
// marker point, in the colour of the link's state. Points and states are set on the main thread; a
// render works on a snapshot of them, so it may run on a background thread while they change.
class ZelDrawRender {
public:
    // Renders of all diagrams share them: a render is bound by memory bandwidth and holds a buffer of
    // the whole picture, so two at once keep the cores busy and the memory low.
    static constexpr int kRendersAtOnce = 2;

    explicit ZelDrawRender(std::shared_ptr<platform::Image> attachImg);  // the base picture, never changed
    static std::shared_ptr<ZelDrawRender> initWithImage(std::shared_ptr<platform::Image> attachImg) {
        return std::make_shared<ZelDrawRender>(std::move(attachImg));
    }

    // Points: a new empty list, then one point per link; the index by link id is rebuilt only by
    // confiDic, so a point attached after it is found by no state.
    void createInfos();
    void attachPoint(ZelDrawPoint point);
    void confiDic();
    // Every indexed point gets the last state the list gives for its id; every other point 0.
    void readStatis(const std::vector<ZelDrawStatis>& statis);

    // The coloured picture, rendered on the calling thread; null when no working buffer could be made.
    std::shared_ptr<platform::Image> renderImg();
    // Renders on the background queue and hands the picture (or null) to `completed` on the main thread.
    void renderImgWithCompleted(std::function<void(std::shared_ptr<platform::Image>)> completed);
    // One state list for several renders, as readStatis and renderImgWithCompleted on each, with the
    // main thread's share cut to one hand-over: `readStatis` makes the list and the states are applied
    // on the background queue, each render from a snapshot of its indexed points. Each picture (or
    // null) comes to `completed` on the main thread with the index of its render, those of renders that
    // ran side by side in one wake of it; the points take the states then, unless a later list has
    // reached them already.
    static void renderAllWithStatis(
        const std::vector<std::shared_ptr<ZelDrawRender>>& renders,
        std::function<std::vector<ZelDrawStatis>()> readStatis,
        std::function<void(std::size_t render, std::shared_ptr<platform::Image>)> completed);

    // Lets go of a picture that was shown. A rendered one's buffer goes back at once, ready for the
    // next render; any other is freed on the background queue: freeing megabytes of pixels is work
    // the main thread need not wait for.
    static void letGo(std::shared_ptr<platform::Image> picture);

    // The working buffer: the size of the picture, the buffer of a picture let go when one
    // is kept. Nothing, with a message on standard error, when it cannot be allocated.
    static std::optional<std::vector<std::uint32_t>> createARGBBitmapContextFromImage(
        const platform::Image& image);

    const std::shared_ptr<platform::Image>& attachImg() const { return attachImg_; }
    const std::vector<ZelDrawPoint>& attachPointInfos() const;

private:
    using PointIndex = std::unordered_map<std::string, std::vector<std::size_t>>;  // link id -> points
    struct Snapshot;
    struct Unread;
    Snapshot snapshot();
    Unread unreadSnapshot();
    static std::shared_ptr<platform::Image> render(const Snapshot& snapshot);
    // The state of every point of `pointCount` for `statis`: readStatis on a snapshot of the index.
    static std::vector<std::int32_t> statesFor(const PointIndex& index, std::size_t pointCount,
                                               const std::vector<ZelDrawStatis>& statis);
    void takeStates(std::uint64_t list, std::vector<std::int32_t> states);
    void applyTakenStates() const;

    std::shared_ptr<platform::Image> attachImg_;
    // Mutable for the states taken back from a render, which reach the points when they are next read:
    // a hand-back on the main thread keeps the list instead of writing a state into every point.
    mutable std::vector<ZelDrawPoint> attachPointInfos_;
    mutable std::vector<std::int32_t> takenStates_;  // one per point; empty when none wait
    std::shared_ptr<const PointIndex> myDic_;  // in list order; replaced, never changed, so renders share it
    // The ids of the last state list and the points each reached: the server names the same links in
    // the same order every time, so a new list is matched by comparing ids instead of looking each up.
    std::vector<std::string> lastStatisIds_;
    std::vector<const std::vector<std::size_t>*> lastStatisPoints_;
    std::shared_ptr<DiagramFillRegions> regions_;  // for the current points; dropped when they change
    std::uint64_t statesList_ = 0;                 // the state list the points show, by order of making
};
