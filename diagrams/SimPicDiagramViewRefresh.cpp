// The live link states of a diagram screen: fetched on opening and on each refresh, rendered on the
// background queue for the diagrams with views, shown, kept as the diagrams' previews and written with
// the diagram list.
#include "api/GlobalDatas.h"
#include "diagrams/SimPicDiagramView.h"
#include "diagrams/ZelDrawRender.h"
#include "model/EtyModal.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/draw/Image.h"
#include "ui/ZelCropperView.h"
#include "ui/ZelHudView.h"

using namespace platform;

std::int32_t SimPicDiagramView::convertStatis(std::int32_t statisType) {
    return statisType == 1 || statisType == 2 ? statisType : 0;
}

// Every request carries its generation: states that come back after newer ones were shown are old
// news and are dropped, so two quick taps on refresh can never end with the older colours.
void SimPicDiagramView::getTrafficData() {
    overLayView->setUserInteractionEnabled(true);
    overLayView->setBackgroundColor(Color::white(0.3, 0.3));
    actView->startAnimating();
    ++requestsOut_;
    const std::uint64_t generation = ++sentGeneration_;
    const auto weak = weakSelf();
    GlobalDatas::getCurrentTrafficStatis({
        .completed =
            [weak, generation](SharedRecordList<EtyLocalRenderLink> links) {
                auto self = weak.lock();
                if (!self || generation < self->appliedGeneration_) return;
                self->appliedGeneration_ = generation;
                self->showTime(RunLoop::main().currentDate());
                self->proccessRoadTrafficData(std::move(links));
            },
        .failure = [](const Json&) { ZelHudView::showWithStatus("网络繁忙，获取失败"); },
        .offline = [] { ZelHudView::showWithStatus("网络连接失败"); },
        .finally =
            [weak] {
                if (auto self = weak.lock()) self->endRequest();
            },
    });
}

void SimPicDiagramView::endRequest() {
    if (--requestsOut_ > 0) return;
    actView->stopAnimating();
    overLayView->setBackgroundColor(Color::clear());
    overLayView->setUserInteractionEnabled(false);
}

void SimPicDiagramView::proccessRoadTrafficData(std::shared_ptr<const EtyLocalRenderLinkList> links) {
    appliedStates_ = std::move(links);
    if (diagrams_.empty()) return;
    EtyLocalRenderSimPicList withViews;
    for (const auto& diagram : diagrams_)
        if (renderHelperDic.contains(diagram->picID.value_or(""))) withViews.push_back(diagram);
    renderDiagrams(withViews, [weak = weakSelf()] {
        if (auto self = weak.lock()) self->rendersOfRefreshDone();
    });
}

// The links become states on the background queue, where the renders read them: the main thread only
// hands the list over.
void SimPicDiagramView::renderDiagrams(const EtyLocalRenderSimPicList& diagrams, std::function<void()> done) {
    if (diagrams.empty()) {
        if (done) done();
        return;
    }
    std::vector<std::shared_ptr<ZelDrawRender>> renders;
    renders.reserve(diagrams.size());
    for (const auto& diagram : diagrams) renders.push_back(renderHelperDic.at(diagram->picID.value_or("")));
    const std::uint64_t generation = appliedGeneration_;
    auto rendersLeft = std::make_shared<size_t>(diagrams.size());
    ZelDrawRender::renderAllWithStatis(
        renders,
        [links = appliedStates_] {
            std::vector<ZelDrawStatis> states;
            if (!links) return states;
            states.reserve(links->size());
            for (const auto& link : *links) {
                if (link) states.push_back({link->linkID.value_or(""), convertStatis(link->statisType)});
            }
            return states;
        },
        [weak = weakSelf(), diagrams, generation, rendersLeft, done = std::move(done)](
            std::size_t render, std::shared_ptr<Image> picture) {
            auto self = weak.lock();
            if (!self) return;
            self->showRendered(diagrams[render], generation, std::move(picture));
            if (--*rendersLeft == 0 && done) done();
        });
}

// A render that could not make its picture leaves the one shown, and the stored preview, as they were.
void SimPicDiagramView::showRendered(const std::shared_ptr<EtyLocalRenderSimPic>& diagram,
                                     std::uint64_t generation, std::shared_ptr<Image> picture) {
    const std::string picID = diagram->picID.value_or("");
    std::uint64_t& rendered = renderedGeneration_[picID];
    if (!picture || generation < rendered) return;
    rendered = generation;
    // The picture replaced lends its buffer to the next render, which waits for it.
    auto previous = std::move(diagram->preImg);
    if (const auto crop = cropViewDic.find(picID); crop != cropViewDic.end())
        crop->second->setImage(picture, false);
    diagram->preImg = std::move(picture);
    ZelDrawRender::letGo(std::move(previous));
}

void SimPicDiagramView::rendersOfRefreshDone() {
    EtyModal::sharedModal().saveLocalSimpicPicMaps([weak = weakSelf()] {
        dispatchMain([weak] {
            auto self = weak.lock();
            if (!self) return;
            ++self->writtenRefreshes_;
            if (self->requestsOut_ == 0) self->actView->stopAnimating();
        });
    });
}
