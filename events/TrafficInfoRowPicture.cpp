#include "events/TrafficInfoRowPicture.h"

#include "api/NetWorkHelper.h"
#include "model/GlobalFunction.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/StringCategory.h"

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

std::shared_ptr<Image> reduced(std::shared_ptr<Image> picture, int limit) {
    if (limit < 1) return picture;
    auto smaller = GlobalFunction::LitmitImgSize(limit, *picture);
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
