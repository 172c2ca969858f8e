#include "events/TrafficInfoRowPicture.h"

#include "api/NetWorkHelper.h"
#include "model/GlobalFunction.h"
#include "platform/core/BundleInfo.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/StringCategory.h"

#include <cmath>

using namespace platform;

namespace TrafficInfoRowPicture {

bool hasPicture(const Json& imagePath) {
    return GlobalFunction::checkIsNotNull(imagePath);
}

void fetch(const Json& imagePath, std::function<void(std::shared_ptr<Image>)> arrived) {
    const auto url = urlValue(GlobalFunction::trimValueBy(GlobalFunction::getSaveString(imagePath)));
    if (!url || url->empty()) return;
    NetWorkHelper::getImageFromUrl(*url,
                                   [arrived = std::move(arrived)](std::shared_ptr<Image> picture) {
                                       if (picture && arrived) arrived(std::move(picture));
                                   },
                                   {});
}

// The limit is in points and the screen shows a point with several pixels: a picture cut to the limit in
// pixels would be stretched over the row's box and blur.
std::shared_ptr<Image> reduced(std::shared_ptr<Image> picture, int limit) {
    if (limit < 1) return picture;
    const double scale = BundleInfo::main().screenScale > 0 ? BundleInfo::main().screenScale : 1.0;
    auto smaller = GlobalFunction::LitmitImgSize(int(std::lround(limit * scale)), *picture);
    return smaller ? smaller : picture;
}

void showPlaceholder(ImageView& view) {
    view.setContentMode(ContentMode::ScaleAspectFit);
    view.setImage(imageNamed("placeHolderImg"));
}

void showPicture(ImageView& view, std::shared_ptr<const Image> picture) {
    view.setContentMode(ContentMode::ScaleAspectFill);
    view.setClipsToBounds(true);
    view.setImage(std::move(picture));
}

}  // namespace TrafficInfoRowPicture
