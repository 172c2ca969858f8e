// The application model's check for a newer version of the app.
#include "api/GlobalDatas.h"
#include "model/EtyGlobalVersonData.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/core/BundleInfo.h"
#include "platform/ui/controller/ProgressHUD.h"

namespace {

constexpr const char* kUpToDate = "已是最新版本";

// Offers the update only when the server's version compares higher, so a local build ahead of the
// server also counts as up to date. Server 1.10 against local 1.9 compares 10 with 9 and brings up
// the offer. A missing version is compared as empty text.
void offerOrConfirm(const EtyGlobalVersonData& record) {
    const auto& server = record.appversion;
    const auto& local = platform::BundleInfo::main().shortVersion;
    // Versions are compared number by number: as one decimal number "1.10" would come before "1.9".
    if (GlobalFunction::checkSaveIsEqualToString(server, local) ||
        GlobalFunction::compareVersons(server.value_or(""), local.value_or("")) <= 0) {
        EtyModal::proccessQueryWithAlertContent(kUpToDate);
        return;
    }
    EtyModal::proccessQueryWithContent("检测到有新版本:v" + server.value_or(""), "马上更新", "稍后再更新",
                                       [downloadLink = record.downloadlink] {
                                           // The link is copied into the block because the
                                           // question is answered after this function has
                                           // returned. Without a link the button opens nothing.
                                           if (downloadLink) GlobalFunction::openUrl(*downloadLink);
                                       },
                                       {});
}

}  // namespace

void EtyModal::checkNewVersion() {
    // The finally handler takes this down; the other three only show their result.
    platform::ProgressHUD::showWithStatus("正在检查", platform::ProgressHUDMask::Clear);
    GlobalDatas::getAPPVerson({
        .completed =
            [](std::shared_ptr<EtyGlobalVersonData> record) {
                // A null record ends the check without a message.
                if (record) offerOrConfirm(*record);
            },
        .failure =
            [](platform::Json msg) { proccessQueryWithAlertContent(GlobalFunction::getSaveString(msg)); },
        .offline = [] { proccessQueryWithAlertContent("网络连接失败"); },
        .finally = [] { platform::ProgressHUD::dismiss(); },
    });
}
