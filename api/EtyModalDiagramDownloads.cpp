// The download of the diagrams' missing grey source pictures, over the network helper; the model's
// readiness tests and the diagram list's file are model/EtyModalDiagramSources.cpp.
#include "api/NetWorkHelper.h"
#include "api/SourcePictureAddress.h"
#include "model/EtyModal.h"
#include "platform/core/Dispatch.h"
#include "platform/core/PercentEscape.h"

#include <algorithm>
#include <iterator>
#include <utility>

// One download run: its counters and callbacks. The model owns it; the downloads hold it weakly, so
// answers that arrive after the model was replaced (a new run of the app) find it gone and do nothing.
// Stored addresses outlive the server that served them (a server that moved answers elsewhere), so a
// run whose pictures do not all arrive fetches the diagram list anew, once, and tries its new addresses.
struct EtyModal::SimPicDownloadRun : std::enable_shared_from_this<SimPicDownloadRun> {
    EtyModal* modal = nullptr;  // the owner
    int started = 0;
    int answered = 0;
    int succeeded = 0;
    bool listFetchedAnew = false;
    std::function<void()> completed;
    std::function<void()> fail;

    // Starts a download for every diagram without its picture; false when none is missing.
    bool downloadMissing() {
        EtyLocalRenderSimPicList missing;
        std::ranges::copy_if(*modal->localSimpicPicMaps(), std::back_inserter(missing),
                             [](const auto& diagram) { return diagram && !diagram->sourceImg; });
        started = static_cast<int>(missing.size());  // final before the first answer can arrive
        answered = 0;
        succeeded = 0;
        for (const auto& diagram : missing) {
            // An absent or empty address makes no URL: the fetch fails and counts as a failed download.
            const std::string url = platform::escapeUrl(diagram->url.value_or(""));
            NetWorkHelper::getImageFromUrl(
                url,
                [weak = weak_from_this(), diagram](std::shared_ptr<platform::Image> picture) {
                    if (auto current = weak.lock()) current->pictureArrived(diagram, std::move(picture));
                },
                [weak = weak_from_this()] {
                    if (auto current = weak.lock()) current->downloadFailed();
                });
        }
        return !missing.empty();
    }

    void pictureArrived(const std::shared_ptr<EtyLocalRenderSimPic>& fetchedFor,
                        std::shared_ptr<platform::Image> picture) {
        const auto diagram = currentDiagramFor(fetchedFor);
        // The new list moved the diagram to another picture: this one would colour it wrongly, and its
        // own is still missing.
        if (diagram && !isSameSourcePicture(fetchedFor->url, diagram->url)) return downloadFailed();
        ++answered;
        ++succeeded;
        if (diagram) {
            diagram->sourceImg = std::move(picture);
            modal->saveLocalSimpicPicMaps();
        }
        endIfAllAnswered();
    }

    void downloadFailed() {
        ++answered;
        endIfAllAnswered();
    }

    // A newer version of the diagram list may have replaced the list while the download was out:
    // the picture belongs to the diagram that now has the id it was fetched for. When that diagram
    // left the list the picture is dropped, yet it still counts as arrived: nothing is missing for it.
    std::shared_ptr<EtyLocalRenderSimPic> currentDiagramFor(
        const std::shared_ptr<EtyLocalRenderSimPic>& fetchedFor) const {
        const auto diagrams = modal->localSimpicPicMaps();
        const auto found = std::ranges::find_if(*diagrams, [&](const auto& diagram) {
            return diagram == fetchedFor ||
                   (diagram && fetchedFor->picID && diagram->picID == fetchedFor->picID);
        });
        return found == diagrams->end() ? nullptr : *found;
    }

    void endIfAllAnswered() {
        if (answered < started) return;
        if (succeeded < started && !listFetchedAnew) return fetchListAnewAndRetry();
        end(succeeded == started);
    }

    void fetchListAnewAndRetry() {
        listFetchedAnew = true;
        modal->refetchLocalSimpicPicMaps([weak = weak_from_this()](bool listCame) {
            const auto run = weak.lock();
            if (!run) return;
            if (!listCame) return run->end(false);
            if (!run->downloadMissing()) run->end(true);
        });
    }

    void end(bool everyPictureArrived) {
        const auto callback = everyPictureArrived ? completed : fail;
        modal->tempProccessSimPics = false;
        modal->simPicDownloadRun.reset();  // the caller holds this run until it returns
        if (callback) callback();
    }
};

bool EtyModal::proccessLocalSimPicsWithCompleted(std::function<void()> completed,
                                                 std::function<void()> fail) {
    EtyModal& modal = sharedModal();
    if (modal.tempProccessSimPics) return false;

    auto run = std::make_shared<SimPicDownloadRun>();
    run->modal = &modal;
    run->completed = std::move(completed);
    run->fail = std::move(fail);
    modal.tempProccessSimPics = true;
    modal.simPicDownloadRun = run;
    if (run->downloadMissing()) return true;
    // Nothing to fetch: the run is over before it began. Completed still comes on a later turn of
    // the main loop, as after a download, so a caller that shows a busy message once this returns
    // also sees it taken down.
    modal.tempProccessSimPics = false;
    modal.simPicDownloadRun.reset();
    if (run->completed) platform::dispatchMain(std::move(run->completed));
    return true;
}
