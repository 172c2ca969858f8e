/*
 * Offers a picture for sharing and hands it to the app the user picks. The picture is reduced
 * first and refused if none results; otherwise a sheet is shown whose rows come from one table.
 * The chosen title comes back to shareTo, which finds it in the same table and either shares or
 * says that the app is missing. Nothing is kept between calls: the sheet's block carries the
 * picture and text.
 */
#include "cameras/SnapshotShareSheet.h"

#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/draw/Image.h"
#include "share/QQHelper.h"
#include "share/SinaShareHelper.h"
#include "share/WeChatShareHelper.h"
#include "ui/ZelCustomActionSheet.h"

#include <memory>

namespace {

using Picture = std::shared_ptr<platform::Image>;
using Text = std::optional<std::string>;

// One row of the sheet: the app it needs, what it sends, and what is said when the app is missing.
struct ShareTarget {
    const char* row;
    bool (*installed)();
    void (*share)(const Picture&, const Text&);
    const char* missing;
};

// The order here is the order of the sheet's rows. The lambdas capture nothing, which is what lets
// them convert to the plain function pointers of ShareTarget.
const ShareTarget kTargets[] = {
    {SnapshotShareSheet::kWeChatSession, [] { return WeChatShareHelper::isWXAppInstalled(); },
     [](const Picture& image, const Text&) { WeChatShareHelper::sharedImageInSessionWithImage(image); },
     "尚未安装微信客户端"},
    {SnapshotShareSheet::kWeChatTimeline, [] { return WeChatShareHelper::isWXAppInstalled(); },
     [](const Picture& image, const Text&) { WeChatShareHelper::sharedImageInTimeLineWithImage(image); },
     "尚未安装微信客户端"},
    {SnapshotShareSheet::kWeibo, [] { return SinaShareHelper::isSinaWeiBoAppInstalled(); },
     [](const Picture& image, const Text& text) { SinaShareHelper::sharedText(text.value_or(""), image); },
     "尚未安装新浪微博客户端"},
    {SnapshotShareSheet::kQQ, [] { return QQHelper::isQQInstalled(); },
     [](const Picture& image, const Text&) { QQHelper::sharedImage(image); }, "尚未安装QQ客户端"},
};

}  // namespace

void SnapshotShareSheet::offer(const std::shared_ptr<platform::Image>& picture,
                               const std::optional<std::string>& text, platform::View& in,
                               std::optional<int> sizeLimit) {
    // A null picture must skip the reduction, which dereferences it; the check below then catches
    // it, along with a reduction that yields nothing.
    const Picture image =
        picture && sizeLimit ? GlobalFunction::LitmitImgSize(*sizeLimit, *picture) : picture;
    if (!image) {
        EtyModal::proccessQueryWithAlertContent("尚未加载图片成功");
        return;
    }
    std::vector<std::string> rows;
    for (const ShareTarget& target : kTargets) rows.emplace_back(target.row);
    auto sheet = std::make_shared<ZelCustomActionSheet>(rows, "返回", "选择");
    // Captured by value: the block may run after offer has returned, when its reference parameters
    // can be gone.
    sheet->setConfirmBlock([image, text](const std::string& row) { shareTo(row, image, text); });
    sheet->showInView(in);
}

void SnapshotShareSheet::shareTo(const std::string& row, const std::shared_ptr<platform::Image>& image,
                                 const std::optional<std::string>& text) {
    for (const ShareTarget& target : kTargets) {
        // The loop goes on after a match, so row titles must stay distinct or one choice would
        // share twice.
        if (row != target.row) continue;
        if (target.installed())
            target.share(image, text);
        else
            EtyModal::proccessQueryWithAlertContent(target.missing);
    }
}
