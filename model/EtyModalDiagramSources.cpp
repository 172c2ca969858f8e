// The grey source pictures the locally coloured diagrams are drawn over: readiness tests and the
// diagram list's file. The download of what is missing is api/EtyModalDiagramDownloads.cpp.
#include "model/EtyModal.h"
#include "model/SerialFileWriter.h"
#include "platform/core/KeyedArchiver.h"

#include <algorithm>
#include <utility>

namespace {

// Every write of the diagram list goes through this one writer, also across model replacements, so
// an older snapshot can never land after a newer one.
SerialFileWriter& diagramListWriter() {
    static SerialFileWriter writer;
    return writer;
}

bool everyDiagramHas(std::shared_ptr<platform::Image> EtyLocalRenderSimPic::*picture) {
    const auto diagrams = EtyModal::sharedModal().localSimpicPicMaps();
    return std::ranges::all_of(*diagrams,
                               [&](const auto& diagram) { return diagram && diagram.get()->*picture; });
}

// Copies of the records down to their link markers, so the background write never reads a record
// the main thread is changing. The pictures are shared: a picture is replaced, never drawn into.
std::shared_ptr<EtyLocalRenderSimPic> snapshotOf(const EtyLocalRenderSimPic& diagram) {
    auto copy = std::make_shared<EtyLocalRenderSimPic>(diagram);
    if (diagram.links) {
        copy->links = std::make_shared<EtyLocalRenderLinkList>();
        for (const auto& link : *diagram.links) {
            if (link) copy->links->push_back(std::make_shared<EtyLocalRenderLink>(*link));
        }
    }
    return copy;
}

}  // namespace

bool EtyModal::checkIsAllSimPicHasSouceImg() {
    return everyDiagramHas(&EtyLocalRenderSimPic::sourceImg);
}

bool EtyModal::checkIsAllSimPicHasPreImg() {
    return everyDiagramHas(&EtyLocalRenderSimPic::preImg);
}

bool EtyModal::checkSimPicAlready() {
    EtyModal& modal = sharedModal();
    return !modal.localSimpicPicMaps()->empty() && !modal.localSimpicDatas()->empty() &&
           checkIsAllSimPicHasSouceImg();
}

void EtyModal::saveLocalSimpicPicMaps(std::function<void()> afterWrite) {
    platform::ArchiveList items;
    for (const auto& diagram : *localSimpicPicMaps()) {
        if (diagram) items.emplace_back(snapshotOf(*diagram));
    }
    diagramListWriter().submit([path = PersisctencesData::createPath(localSimpicPicMaps_.fileName()),
                                items = std::move(items), afterWrite = std::move(afterWrite)]() mutable {
        const bool written = platform::KeyedArchiver::archiveToFile(
            path, platform::ArchiveValue::list(std::move(items)), PersisctencesData::kMaxFileLength);
        if (written && afterWrite) afterWrite();
    });
}
