#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class MessageComposeResult { Cancelled, Sent, Failed };

// The system's text-message sheet. Presented, it waits for the host or a test to say whether the message
// was sent, failed or was cancelled; the result reaches onFinish later on the main run loop. One composer
// is shown at a time. Main thread only.
class MessageComposer : public std::enable_shared_from_this<MessageComposer> {
public:
    static std::shared_ptr<MessageComposer> create() {
        return std::shared_ptr<MessageComposer>(new MessageComposer);
    }
    virtual ~MessageComposer() = default;

    // Whether the device can send texts; the host may say it cannot (it can by default).
    static bool canSendText();
    static void setCanSendText(bool can);

    const std::string& body() const { return body_; }
    void setBody(std::string body) { body_ = std::move(body); }
    const std::vector<std::string>& recipients() const { return recipients_; }
    void setRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }

    std::function<void(MessageComposer&, MessageComposeResult)> onFinish;

    // False when texts cannot be sent or a composer is already on screen.
    bool present();
    bool isPresented() const;
    static std::shared_ptr<MessageComposer> presented();  // the composer on screen, or null

    // The host's answer; false when this composer is not on screen.
    bool finish(MessageComposeResult result);

protected:
    MessageComposer() = default;  // an app's own composer type derives from this one

private:
    std::string body_;
    std::vector<std::string> recipients_;
};

}  // namespace platform
