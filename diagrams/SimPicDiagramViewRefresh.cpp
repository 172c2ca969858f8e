// The live link states of a diagram screen: fetched on opening and on each refresh, rendered on the
// background queue, shown, kept as the diagrams' previews and written with the diagram list.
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

// The links become states on the background queue, where the renders read them: the main thread only
// hands the list over.
void SimPicDiagramView::proccessRoadTrafficData(std::shared_ptr<const EtyLocalRenderLinkList> links) {
    if (diagrams_.empty()) return;
    std::vector<std::shared_ptr<ZelDrawRender>> renders;
    renders.reserve(diagrams_.size());
    for (const auto& diagram : diagrams_) renders.push_back(renderHelperDic.at(diagram->picID.value_or("")));
    const std::uint64_t generation = appliedGeneration_;
    auto rendersLeft = std::make_shared<size_t>(diagrams_.size());
    ZelDrawRender::renderAllWithStatis(
        renders,
        [links = std::move(links)] {
            std::vector<ZelDrawStatis> states;
            if (!links) return states;
            states.reserve(links->size());
            for (const auto& link : *links) {
                if (link) states.push_back({link->linkID.value_or(""), convertStatis(link->statisType)});
            }
            return states;
        },
        [weak = weakSelf(), diagrams = diagrams_, generation, rendersLeft](std::size_t render,
                                                                           std::shared_ptr<Image> picture) {
            auto self = weak.lock();
            if (!self) return;
            self->showRendered(diagrams[render], generation, std::move(picture));
            if (--*rendersLeft == 0) self->rendersOfRefreshDone();
        });
}

// A render that could not make its picture leaves the one shown, and the stored preview, as they were.
void SimPicDiagramView::showRendered(const std::shared_ptr<EtyLocalRenderSimPic>& diagram,
                                     std::uint64_t generation, std::shared_ptr<Image> picture) {
    const std::string picID = diagram->picID.value_or("");
    std::uint64_t& shown = shownGeneration_[picID];
    if (!picture || generation < shown) return;
    shown = generation;
    // The picture replaced lends its buffer to the next render, which waits for it.
    auto previous = std::move(diagram->preImg);
    cropViewDic.at(picID)->setImage(picture, false);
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
