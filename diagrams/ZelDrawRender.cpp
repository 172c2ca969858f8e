#include "diagrams/ZelDrawRender.h"

#include "diagrams/DiagramFillRegions.h"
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

namespace {

// Renders of all diagrams share them: a render is bound by memory bandwidth and holds a buffer of the
// whole picture, so two at once keep the cores busy and the memory low.
constexpr int kRendersAtOnce = 2;

LimitedBackgroundQueue& renderQueue() {
    static LimitedBackgroundQueue queue(kRendersAtOnce);
    return queue;
}

// Never destroyed: a picture may be let go on another thread while the program exits.
PixelBufferPool& pixelBuffers() {
    static PixelBufferPool& pool = *new PixelBufferPool(kRendersAtOnce);
    return pool;
}

}  // namespace

ZelDrawRender::ZelDrawRender(std::shared_ptr<platform::Image> attachImg) : attachImg_(std::move(attachImg)) {}

// The index of the old points goes too: no state can reach a point of the new list through it.
void ZelDrawRender::createInfos() {
    attachPointInfos_.clear();
    myDic_.clear();
    lastStatisIds_.clear();
    regions_.reset();
}

void ZelDrawRender::attachPoint(ZelDrawPoint point) {
    attachPointInfos_.push_back(std::move(point));
    regions_.reset();
}

void ZelDrawRender::confiDic() {
    myDic_.clear();
    lastStatisIds_.clear();
    for (std::size_t i = 0; i < attachPointInfos_.size(); ++i)
        myDic_[attachPointInfos_[i].pointID].push_back(i);
}

void ZelDrawRender::readStatis(const std::vector<ZelDrawStatis>& statis) {
    const bool sameIds = std::ranges::equal(statis, lastStatisIds_, {}, &ZelDrawStatis::pointID);
    if (!sameIds) {
        lastStatisIds_.clear();
        lastStatisPoints_.clear();
        for (const ZelDrawStatis& state : statis) {
            const auto found = myDic_.find(state.pointID);
            lastStatisIds_.push_back(state.pointID);
            lastStatisPoints_.push_back(found == myDic_.end() ? nullptr : &found->second);
        }
    }
    for (ZelDrawPoint& point : attachPointInfos_) point.statisType = 0;
    for (std::size_t k = 0; k < statis.size(); ++k) {
        if (!lastStatisPoints_[k]) continue;
        for (const std::size_t i : *lastStatisPoints_[k])
            attachPointInfos_[i].statisType = statis[k].statisType;
    }
}

ZelDrawRender::Snapshot ZelDrawRender::snapshot() {
    if (attachImg_ && !regions_) {
        std::vector<DiagramFillRegions::Seed> seeds;
        seeds.reserve(attachPointInfos_.size());
        for (const ZelDrawPoint& point : attachPointInfos_) seeds.push_back({point.picX, point.picY});
        regions_ =
            std::make_shared<DiagramFillRegions>(attachImg_->width(), attachImg_->height(), std::move(seeds));
    }
    Snapshot taken{attachImg_, regions_, {}};
    taken.states.reserve(attachPointInfos_.size());
    for (const ZelDrawPoint& point : attachPointInfos_) taken.states.push_back(point.statisType);
    return taken;
}

std::shared_ptr<platform::Image> ZelDrawRender::renderImg() {
    return render(snapshot());
}

void ZelDrawRender::renderImgWithCompleted(std::function<void(std::shared_ptr<platform::Image>)> completed) {
    renderQueue().dispatch([taken = snapshot(), completed = std::move(completed)]() mutable {
        auto picture = render(taken);
        platform::dispatchMain([completed = std::move(completed), picture = std::move(picture)] {
            if (completed) completed(picture);
        });
    });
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
