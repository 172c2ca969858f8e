#pragma once

namespace platform {

// Adds the host commands through which a person or a test answers for the outside services:
//   push JSON            a message with "aps" comes as a remote notification (to the running app, or in
//                        the next launch's options); any other goes through the push client's own channel
//   dictate TEXT         the speech recogniser hears TEXT (when it listens)
//   share-answer ok|fail the sharing app answers the pending share or login
//   pick PATH            the picture file is picked in the picker on screen
void addServiceHostCommands();

}  // namespace platform
