/*
 * Turns messages into framed bytes on a socket and back. Outgoing pieces wait in unsent_ until
 * flush has written them, with sentOfFront_ marking how far the front one has gone. Incoming bytes
 * gather in received_, and next cuts whole messages out by moving consumed_ forward; readAvailable
 * drops that part before it reads more. Once a header fails its check, broken_ stays set and
 * nothing further is read or handed out.
 */
#include "platform/services/web/wire/PageChannel.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Looks at errno, so it has to come before any other call that may change it.
bool wouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

}  // namespace

PageChannel::PageChannel(int descriptor, std::size_t maxIncoming)
    : descriptor_(descriptor), maxIncoming_(maxIncoming) {}

void PageChannel::queue(PageMessage message) {
    Bytes header(kHeaderLength);
    header[0] = std::uint8_t(message.type);
    const auto length = std::uint32_t(message.payload.size());
    // The length goes in the machine's own byte order, as both ends run on the same machine.
    std::memcpy(header.data() + 1, &length, sizeof length);
    unsent_.push_back(std::move(header));
    // The payload is moved in as a piece of its own, which saves copying it behind the header.
    if (!message.payload.empty()) unsent_.push_back(std::move(message.payload));
}

bool PageChannel::flush() {
    while (!unsent_.empty()) {
        const Bytes& front = unsent_.front();
        // MSG_NOSIGNAL makes a closed other end an error here instead of a SIGPIPE that could end
        // the process.
        const ssize_t sent =
            ::send(descriptor_, front.data() + sentOfFront_, front.size() - sentOfFront_, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            // A full socket is no failure: the rest stays queued for the next flush.
            return wouldBlock();
        }
        // After 60 bytes of a 100-byte piece, the next send starts at 60 with 40 to go.
        sentOfFront_ += std::size_t(sent);
        if (sentOfFront_ == front.size()) {
            unsent_.pop_front();
            sentOfFront_ = 0;
        }
    }
    return true;
}

bool PageChannel::headerIsValid() const {
    const std::uint8_t* header = received_.data() + consumed_;
    std::uint32_t length = 0;
    // Copied because the length sits at offset 1, where a direct read could be misaligned.
    std::memcpy(&length, header + 1, sizeof length);
    return isKnownPageMessage(header[0]) && length <= maxIncoming_;
}

PageChannel::ReadState PageChannel::readAvailable() {
    if (broken_) return ReadState::Broken;
    // What was taken out is dropped before more comes in, so the buffer holds about one message.
    if (consumed_ > 0) {
        received_.erase(received_.begin(), received_.begin() + std::ptrdiff_t(consumed_));
        consumed_ = 0;
    }
    // One read: a non-blocking socket still holding more is found ready again. Read into a buffer of its
    // own, so only what came is added to what waits.
    for (;;) {
        std::uint8_t chunk[kReadChunk];
        const ssize_t got = ::recv(descriptor_, chunk, sizeof chunk, 0);
        if (got > 0) {
            received_.insert(received_.end(), chunk, chunk + got);
            // Checked as soon as five bytes are there, so an excessive length is refused before
            // its payload is gathered.
            if (received_.size() - consumed_ >= kHeaderLength && !headerIsValid()) broken_ = true;
            return broken_ ? ReadState::Broken : ReadState::Open;
        }
        if (got == 0) return ReadState::Closed;
        if (errno == EINTR) continue;
        return wouldBlock() ? ReadState::Open : ReadState::Closed;
    }
}

std::optional<PageMessage> PageChannel::next() {
    if (broken_ || received_.size() - consumed_ < kHeaderLength) return std::nullopt;
    // One read may bring several frames, and readAvailable checks only the first header.
    if (!headerIsValid()) {
        broken_ = true;
        return std::nullopt;
    }
    const std::uint8_t* header = received_.data() + consumed_;
    std::uint32_t length = 0;
    std::memcpy(&length, header + 1, sizeof length);
    // Nothing is consumed yet, so the same header is looked at again when more has come.
    if (received_.size() - consumed_ - kHeaderLength < length) return std::nullopt;
    PageMessage message{PageMessageType(header[0]), {}};
    const auto start = received_.begin() + std::ptrdiff_t(consumed_ + kHeaderLength);
    message.payload.assign(start, start + length);
    consumed_ += kHeaderLength + length;
    return message;
}

bool PageChannel::send(PageMessage message) {
    queue(std::move(message));
    return flush();
}

std::optional<PageMessage> PageChannel::receive() {
    for (;;) {
        if (auto message = next()) return message;
        if (readAvailable() != ReadState::Open) return std::nullopt;
    }
}

}  // namespace platform
