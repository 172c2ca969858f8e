/*
 * Registers the model's archivable classes, each through its own registerArchiveClass(), behind
 * one process-wide once flag.
 */
#include "model/ArchivableRecords.h"

#include "model/EtyCCTV.h"
#include "model/EtyLocalRenderLink.h"
#include "model/EtyLocalRenderSimPic.h"
#include "model/EtyMyRoute.h"
#include "model/EtyProgramSetting.h"
#include "model/EtyRamp.h"
#include "model/EtySimPicRoadRelation.h"
#include "model/EtySimplyPic.h"
#include "model/EtyTrafficEyes.h"
#include "model/EtyUser.h"
#include "model/EtyVerson.h"

#include <mutex>

void registerArchivableRecords() {
    static std::once_flag once;
    // A caller arriving while another thread registers waits until that pass has finished, so
    // nobody returns with half the classes known. A new archivable record needs its own line here,
    // or reading archives that hold it has no class to create.
    std::call_once(once, [] {
        EtyCCTV::registerArchiveClass();
        EtyLocalRenderLink::registerArchiveClass();
        EtyLocalRenderSimPic::registerArchiveClass();
        EtyMyRoute::registerArchiveClass();
        EtyProgramSetting::registerArchiveClass();
        EtyRamp::registerArchiveClass();
        EtySimPicRoadRelation::registerArchiveClass();
        EtySimplyPic::registerArchiveClass();
        EtyTrafficEyes::registerArchiveClass();
        EtyUser::registerArchiveClass();
        EtyVerson::registerArchiveClass();
    });
}
