#include "diagrams/ZelDrawRender.h"

#include "diagrams/DiagramFillRegions.h"
#include "diagrams/HandBackBatch.h"
#include "diagrams/LimitedBackgroundQueue.h"
#include "diagrams/PixelBufferPool.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/draw/Image.h"

#include <algorithm>

// What one render reads: the base picture and the seed regions are shared and never change, the
// states are its own copy.
struct ZelDrawRender::Snapshot {
    std::shared_ptr<const platform::Image> source;
    std::shared_ptr<DiagramFillRegions> regions;
    std::vector<std::int32_t> states;
};

// A snapshot before the states are read: the points as the index knew them.
struct ZelDrawRender::Unread {
    Snapshot snapshot;
    std::shared_ptr<const PointIndex> index;
    std::size_t pointCount = 0;
};

namespace {

LimitedBackgroundQueue& renderQueue() {
    static LimitedBackgroundQueue queue(ZelDrawRender::kRendersAtOnce);
    return queue;
}

// Every state list applied gets the next number, so a list applied late never overwrites a newer one.
std::uint64_t lastStatesList = 0;

// Never destroyed: a picture may be let go on another thread while the program exits.
PixelBufferPool& pixelBuffers() {
    static PixelBufferPool& pool = *new PixelBufferPool(ZelDrawRender::kRendersAtOnce);
    return pool;
}

}  // namespace

ZelDrawRender::ZelDrawRender(std::shared_ptr<platform::Image> attachImg)
    : attachImg_(std::move(attachImg)), myDic_(std::make_shared<PointIndex>()) {}

// The index of the old points goes too: no state can reach a point of the new list through it.
void ZelDrawRender::createInfos() {
    attachPointInfos_.clear();
    takenStates_.clear();
    myDic_ = std::make_shared<PointIndex>();
    lastStatisIds_.clear();
    regions_.reset();
}

void ZelDrawRender::attachPoint(ZelDrawPoint point) {
    attachPointInfos_.push_back(std::move(point));
    regions_.reset();
}

void ZelDrawRender::confiDic() {
    auto index = std::make_shared<PointIndex>();
    for (std::size_t i = 0; i < attachPointInfos_.size(); ++i)
        (*index)[attachPointInfos_[i].pointID].push_back(i);
    myDic_ = std::move(index);
    lastStatisIds_.clear();
}

void ZelDrawRender::readStatis(const std::vector<ZelDrawStatis>& statis) {
    const bool sameIds = std::ranges::equal(statis, lastStatisIds_, {}, &ZelDrawStatis::pointID);
    if (!sameIds) {
        lastStatisIds_.clear();
        lastStatisPoints_.clear();
        for (const ZelDrawStatis& state : statis) {
            const auto found = myDic_->find(state.pointID);
            lastStatisIds_.push_back(state.pointID);
            lastStatisPoints_.push_back(found == myDic_->end() ? nullptr : &found->second);
        }
    }
    statesList_ = ++lastStatesList;
    takenStates_.clear();
    for (ZelDrawPoint& point : attachPointInfos_) point.statisType = 0;
    for (std::size_t k = 0; k < statis.size(); ++k) {
        if (!lastStatisPoints_[k]) continue;
        for (const std::size_t i : *lastStatisPoints_[k])
            attachPointInfos_[i].statisType = statis[k].statisType;
    }
}

std::vector<std::int32_t> ZelDrawRender::statesFor(const PointIndex& index, std::size_t pointCount,
                                                   const std::vector<ZelDrawStatis>& statis) {
    std::vector<std::int32_t> states(pointCount, 0);
    for (const ZelDrawStatis& state : statis) {
        const auto found = index.find(state.pointID);
        if (found == index.end()) continue;
        for (const std::size_t point : found->second) states[point] = state.statisType;
    }
    return states;
}

void ZelDrawRender::takeStates(std::uint64_t list, std::vector<std::int32_t> states) {
    if (list < statesList_ || states.size() != attachPointInfos_.size()) return;
    statesList_ = list;
    takenStates_ = std::move(states);
}

void ZelDrawRender::applyTakenStates() const {
    for (std::size_t i = 0; i < takenStates_.size(); ++i) attachPointInfos_[i].statisType = takenStates_[i];
    takenStates_.clear();
}

const std::vector<ZelDrawPoint>& ZelDrawRender::attachPointInfos() const {
    applyTakenStates();
    return attachPointInfos_;
}

ZelDrawRender::Unread ZelDrawRender::unreadSnapshot() {
    if (attachImg_ && !regions_) {
        std::vector<DiagramFillRegions::Seed> seeds;
        seeds.reserve(attachPointInfos_.size());
        for (const ZelDrawPoint& point : attachPointInfos_) seeds.push_back({point.picX, point.picY});
        regions_ =
            std::make_shared<DiagramFillRegions>(attachImg_->width(), attachImg_->height(), std::move(seeds));
    }
    return {{attachImg_, regions_, {}}, myDic_, attachPointInfos_.size()};
}

ZelDrawRender::Snapshot ZelDrawRender::snapshot() {
    applyTakenStates();
    Snapshot taken = unreadSnapshot().snapshot;
    taken.states.reserve(attachPointInfos_.size());
    for (const ZelDrawPoint& point : attachPointInfos_) taken.states.push_back(point.statisType);
    return taken;
}

std::shared_ptr<platform::Image> ZelDrawRender::renderImg() {
    return render(snapshot());
}

// A render keeps its place in the queue until its picture has been taken on the main thread, where
// the picture it replaces goes back to the pool: the next render then finds that buffer instead of
// making one while the old picture is still shown.
void ZelDrawRender::renderImgWithCompleted(std::function<void(std::shared_ptr<platform::Image>)> completed) {
    renderQueue().dispatch([taken = snapshot(), completed = std::move(completed)](auto place) mutable {
        auto picture = render(taken);
        platform::dispatchMain([completed = std::move(completed), picture = std::move(picture),
                                place = std::move(place)]() mutable {
            if (completed) completed(std::move(picture));
            place.reset();
        });
    });
}

// The main thread hands over snapshots of the renders in one piece of work; that work reads the
// states and queues the renders. The pictures of renders that run side by side come back together,
// so the main thread wakes once for each such group; their places pass on once it has taken them all.
void ZelDrawRender::renderAllWithStatis(
    const std::vector<std::shared_ptr<ZelDrawRender>>& renders,
    std::function<std::vector<ZelDrawStatis>()> readStatis,
    std::function<void(std::size_t render, std::shared_ptr<platform::Image>)> completed) {
    std::vector<Unread> unread;
    unread.reserve(renders.size());
    for (const auto& render : renders) unread.push_back(render->unreadSnapshot());
    const std::uint64_t list = ++lastStatesList;
    platform::dispatchBackground([renders, unread = std::move(unread), readStatis = std::move(readStatis),
                                  completed = std::make_shared<decltype(completed)>(std::move(completed)),
                                  list]() mutable {
        const std::vector<ZelDrawStatis> statis = readStatis ? readStatis() : std::vector<ZelDrawStatis>{};
        const auto handBack = std::make_shared<HandBackBatch>();
        for (std::size_t i = 0; i < unread.size(); ++i) {
            Snapshot taken = std::move(unread[i].snapshot);
            taken.states = statesFor(*unread[i].index, unread[i].pointCount, statis);
            renderQueue().dispatch(
                [taken = std::move(taken), render = renders[i], completed, list, i,
                 handBack](auto place) mutable {
                    auto picture = ZelDrawRender::render(taken);
                    handBack->finished([taken = std::move(taken), render, completed, list, i,
                                        picture = std::move(picture), place = std::move(place)]() mutable {
                        render->takeStates(list, std::move(taken.states));
                        if (*completed) (*completed)(i, std::move(picture));
                    });
                },
                [handBack] { handBack->started(); });
        }
    });
}

void ZelDrawRender::letGo(std::shared_ptr<platform::Image> picture) {
    if (picture && !PixelBufferPool::isPoolPicture(picture))
        platform::dispatchBackground([picture = std::move(picture)] {});
}

std::optional<std::vector<std::uint32_t>> ZelDrawRender::createARGBBitmapContextFromImage(
    const platform::Image& image) {
    return pixelBuffers().take(image.pixels().size());
}

std::shared_ptr<platform::Image> ZelDrawRender::render(const Snapshot& snapshot) {
    if (!snapshot.source || !snapshot.regions) return nullptr;
    auto buffer = createARGBBitmapContextFromImage(*snapshot.source);
    if (!buffer) return nullptr;
    snapshot.regions->paint(*buffer, snapshot.source->pixels(), snapshot.states);
    // The picture takes the buffer over: no second copy of the pixels.
    return pixelBuffers().pictureOf(snapshot.source->width(), snapshot.source->height(), std::move(*buffer));
}
