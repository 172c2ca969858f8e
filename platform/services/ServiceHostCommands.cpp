/*
 * Connects text commands of the host script to the push, sharing, speech and picture picking
 * services. Each handler returns nothing when it succeeds, or else a message saying why it could
 * not act. addServiceHostCommands registers the handlers by name.
 */
#include "platform/services/ServiceHostCommands.h"

#include "platform/core/Json.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/push/PushClient.h"
#include "platform/services/share/SharingApps.h"
#include "platform/services/speech/SpeechRecognizer.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/HostScript.h"

namespace platform {

namespace {

std::optional<std::string> push(const std::string& text) {
    const auto message = Json::parse(text);
    // Valid JSON that is not an object, such as a list, is refused too, since the choice below
    // looks for a key.
    if (!message || !message->isObject()) return "expected \"push JSON\" with a JSON object";
    // The key's presence alone decides, whatever it holds: {"aps":{}} goes to the application.
    if (message->contains("aps")) {
        Application::shared().deliverRemoteNotification(*message);
    } else {
        PushClient::shared().receiveCustomMessage(*message);
    }
    return std::nullopt;
}

std::optional<std::string> answerShare(const std::string& text) {
    // Checked before answering, because the comparison below would turn a mistyped word into
    // "fail".
    if (text != "ok" && text != "fail") return "expected \"share-answer ok|fail\"";
    if (!SharingApps::shared().answer(text == "ok")) return "no share or login waits for an answer";
    return std::nullopt;
}

std::optional<std::string> dictate(const std::string& text) {
    SpeechRecognizer* recognizer = SpeechRecognizer::listening();
    // A recogniser that turns the text down gives the same message as having none.
    if (!recognizer || !recognizer->hear(text)) return "no recogniser is listening";
    return std::nullopt;
}

// The picture file a person picks in the picker on screen.
std::optional<std::string> pick(const std::string& path) {
    const auto picker = ImagePicker::presented();
    if (!picker) return "no picker is shown";
    if (!picker->supplyPicture(path)) return "\"" + path + "\" is no picture";
    return std::nullopt;
}

}  // namespace

void addServiceHostCommands() {
    HostScript::addTextCommand("dictate", dictate);
    HostScript::addTextCommand("push", push);
    HostScript::addTextCommand("share-answer", answerShare);
    HostScript::addTextCommand("pick", pick);
}

}  // namespace platform
