#pragma once
#include <functional>
#include <memory>

namespace platform {
class Image;
class ImageView;
class Label;
}  // namespace platform
class EtyEvent;

// The picture of a traffic event. Once fetched it stays on the event (tempImage), so rows and pages
// made again for the event show it without a new request.
namespace EventPicture {

constexpr double kNarrowTextWidth = 172;  // of a row's text beside a picture
constexpr int kRowPictureSideLimit = 200;

// Whether the event names a picture to fetch: its address is a non-empty text.
bool hasPictureAddress(const EtyEvent& event);

// Fetches the event's picture; on success the event keeps it and `fetched` gets it (main thread). A
// failure changes nothing.
void fetch(const std::shared_ptr<EtyEvent>& event,
           std::function<void(std::shared_ptr<platform::Image>)> fetched);

// A list row's picture: the kept one at once, else a fetched one reduced to the row's size. A row with
// a picture, or one on its way, narrows its text; a tap on the shown picture opens "事件详情".
void attachToRow(const std::shared_ptr<platform::ImageView>& picture, platform::Label& text,
                 const std::shared_ptr<EtyEvent>& event);

}  // namespace EventPicture
