// The download of the diagrams' missing grey source pictures, over the network helper; the model's
// readiness tests and the diagram list's file are model/EtyModalDiagramSources.cpp.
#include "api/NetWorkHelper.h"
#include "api/SourcePictureAddress.h"
#include "model/EtyModal.h"
#include "platform/core/Dispatch.h"
#include "platform/core/PercentEscape.h"

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
    bool unsaved = false;  // pictures arrived since the list was last written
    std::function<void()> completed;
    std::function<void()> fail;
    // The list at hand's diagrams by id and by identity, made again when a new list replaces it.
    std::shared_ptr<EtyLocalRenderSimPicList> indexed;
    std::unordered_map<std::string, std::shared_ptr<EtyLocalRenderSimPic>> byId;
    std::unordered_set<const EtyLocalRenderSimPic*> members;

    // Starts one download for each picture a diagram misses, shared by the diagrams that show the same
    // picture; false when none is missing.
    bool downloadMissing() {
        std::map<std::string, EtyLocalRenderSimPicList> missingByUrl;
        for (const auto& diagram : *modal->localSimpicPicMaps()) {
            // An absent or empty address makes no URL: the fetch fails and counts as a failed download.
            if (diagram && !diagram->sourceImg)
                missingByUrl[platform::escapeUrl(diagram->url.value_or(""))].push_back(diagram);
        }
        started = static_cast<int>(missingByUrl.size());  // final before the first answer can arrive
        answered = 0;
        succeeded = 0;
        for (auto& [url, diagrams] : missingByUrl) {
            NetWorkHelper::getImageFromUrl(
                url,
                [weak = weak_from_this(),
                 diagrams = std::move(diagrams)](std::shared_ptr<platform::Image> picture) {
                    if (auto current = weak.lock()) current->pictureArrived(diagrams, std::move(picture));
                },
                [weak = weak_from_this()] {
                    if (auto current = weak.lock()) current->downloadFailed();
                });
        }
        return started > 0;
    }

    // The list is written once, when the run ends: written after every picture, a long list was copied
    // whole on the main thread for each.
    void pictureArrived(const EtyLocalRenderSimPicList& fetchedFor,
                        std::shared_ptr<platform::Image> picture) {
        bool everyDiagramTookIt = true;
        for (const auto& asked : fetchedFor) {
            const auto diagram = currentDiagramFor(asked);
            // The new list moved the diagram to another picture: this one would colour it wrongly, and its
            // own is still missing.
            if (diagram && !isSameSourcePicture(asked->url, diagram->url)) {
                everyDiagramTookIt = false;
            } else if (diagram) {
                diagram->sourceImg = picture;
                unsaved = true;
            }
        }
        ++answered;
        if (everyDiagramTookIt) ++succeeded;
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
        const std::shared_ptr<EtyLocalRenderSimPic>& asked) {
        indexList();
        if (asked->picID) {
            const auto found = byId.find(*asked->picID);
            return found == byId.end() ? nullptr : found->second;
        }
        return members.contains(asked.get()) ? asked : nullptr;
    }

    void indexList() {
        const auto diagrams = modal->localSimpicPicMaps();
        if (diagrams == indexed) return;
        indexed = diagrams;
        byId.clear();
        members.clear();
        for (const auto& diagram : *diagrams) {
            if (!diagram) continue;
            members.insert(diagram.get());
            if (diagram->picID) byId.emplace(*diagram->picID, diagram);  // the first of an id, as before
        }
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
        if (std::exchange(unsaved, false)) modal->saveLocalSimpicPicMaps();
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
