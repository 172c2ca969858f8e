#pragma once
#include "platform/core/Json.h"
#include "platform/ui/controls/ImageView.h"

#include <functional>
#include <memory>

namespace platform {
class Image;
}

// The picture of a news or event row on the traffic-information pages: "placeHolderImg" until the
// picture at the item's address arrives, then the picture filling its frame. The item keeps what
// arrived (tempImage), so a row made again shows it at once. A failed fetch leaves the placeholder.
// A list may keep its pictures reduced to a longer side of `longerSideLimit` points (0 keeps them whole).
namespace TrafficInfoRowPicture {

// Whether the item names a picture: anything but a missing or null address (an empty text counts).
bool hasPicture(const platform::Json& imagePath);

// Fetches the picture at the address; `arrived` gets it on the main thread, failures are dropped.
void fetch(const platform::Json& imagePath, std::function<void(std::shared_ptr<platform::Image>)> arrived);

void showPlaceholder(platform::ImageView& view);
void showPicture(platform::ImageView& view, std::shared_ptr<const platform::Image> picture);

// The picture reduced to at most `limit` points on its longer side, in the screen's pixels; `limit` 0
// gives it as it is.
std::shared_ptr<platform::Image> reduced(std::shared_ptr<platform::Image> picture, int limit);

template <class Item>
void attach(const std::shared_ptr<platform::ImageView>& view, const std::shared_ptr<Item>& item,
            int longerSideLimit = 0) {
    if (item->tempImage) return showPicture(*view, item->tempImage);
    showPlaceholder(*view);
    if (!hasPicture(item->imagePath)) return;
    fetch(item->imagePath,
          [weakView = std::weak_ptr(view), item, longerSideLimit](std::shared_ptr<platform::Image> picture) {
              picture = reduced(std::move(picture), longerSideLimit);
              item->tempImage = picture;
              if (auto shown = weakView.lock()) showPicture(*shown, std::move(picture));
          });
}

}  // namespace TrafficInfoRowPicture
