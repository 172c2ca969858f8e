#pragma once
#include "platform/services/web/wire/PageMessage.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace platform {

// Frames of PageMessage over one end of a socket: a type byte, the payload's length (4 bytes) and the
// payload. The frames coming in are outside data: an unknown type or a length past `maxIncoming` breaks the
// channel. Works on a blocking socket (the page process) and a non-blocking one (the app, which writes and
// reads as its run loop finds the socket ready). Does not own the descriptor.
class PageChannel {
public:
    enum class ReadState { Open, Closed, Broken };

    PageChannel(int descriptor, std::size_t maxIncoming);

    // Queues the message; flush() sends it.
    void queue(PageMessage message);
    // Writes what the socket takes now (a blocking socket: all of it); false when the socket failed.
    bool flush();
    bool hasUnsent() const { return !unsent_.empty(); }

    // Reads what the socket holds now (a blocking socket: waits for some); Closed when the other end has
    // gone, Broken when it sent nonsense.
    ReadState readAvailable();
    // The next whole message read, if any.
    std::optional<PageMessage> next();

    // Blocking socket: sends one message, or waits for the next; nothing when the channel ended.
    bool send(PageMessage message);
    std::optional<PageMessage> receive();

private:
    static constexpr std::size_t kHeaderLength = 5;
    bool headerIsValid() const;

    int descriptor_;
    std::size_t maxIncoming_;
    std::deque<Bytes> unsent_;
    std::size_t sentOfFront_ = 0;
    Bytes received_;
    std::size_t consumed_ = 0;
    bool broken_ = false;
};

}  // namespace platform
