#pragma once
#include "platform/core/Bytes.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// What the app and a page process say to each other over their socket: one frame per message, a type byte
// and a payload of fields (PageFields). The app asks and the process answers, one request at a time; the
// process speaks first, once, to say it is ready.
enum class PageMessageType : std::uint8_t {
    Ready = 1,     // process: started and warmed up
    Load,          // app: base address, viewport width and height, html
    Loaded,        // process: shown?, size, title, base address, background, picture addresses
    LayOut,        // app: viewport width and height
    LaidOut,       // process: size, background
    Draw,          // app: top, width and height in points, scale, place; pixels into the shared memory there
    Drawn,         // process: pixel width and height
    LinkAt,        // app: a point of the page
    Link,          // process: the link's address, empty for none
    Evaluate,      // app: script, scroll offset, viewport size
    Evaluated,     // process: the script's value as text
    Picture,       // app: address, bytes (none when it could not be had)
    PictureTaken,  // process: whether the layout changed
    HidePicture,   // app: address, hidden?
    PictureHidden  // process: nothing
};

struct PageMessage {
    PageMessageType type = PageMessageType::Ready;
    Bytes payload;
};

// Sizes past which a frame is nonsense. The app may send a page or a picture as large as an HTTP answer may
// be; a process's answers are a few addresses and texts.
struct PageMessageLimits {
    static constexpr std::size_t kMaxToProcess = std::size_t(72) << 20;
    static constexpr std::size_t kMaxFromProcess = std::size_t(8) << 20;
};

bool isKnownPageMessage(std::uint8_t type);

}  // namespace platform
