#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class HeadlessHost;

// Where a script stopped and why.
struct ScriptFailure {
    int line = 0;  // counted from 1
    std::string message;
    std::string describe() const;  // "line 3: ..."
};

// Plays a script on a headless host, one command a line:
//   tap X Y | doubletap X Y | longpress X Y SECONDS | press X Y | release | drag X1 Y1 X2 Y2 SECONDS
//   pinch X Y FROM TO SECONDS | tap "TEXT" | tap-class CLASS [N] | press-class CLASS [N]
//   expect TEXT | texts | type TEXT | return | backspace | wait SECONDS | settle | idle | shot PATH
//   drop PATH (a file dropped on the window) | drop "PATH" "PATH" ... (several files in one drag)
// and the commands the services add (addTextCommand: push, dictate, share-answer, pick).
// Points are screen points and keys go to the first responder; `idle` waits for the background work
// (a picked photo being scaled) and its result on the screen. `tap "TEXT"` taps the front-most label,
// button or text field showing exactly TEXT, `tap-class CLASS N` the N-th (from 1, top to bottom, then
// left to right) view of that class on the screen and `press-class CLASS N` holds a finger on it until
// `release`; these, and `expect TEXT`, wait up to 10 s on the clock for it to show and fail the script
// when it does not. `texts` prints "X Y WIDTH HEIGHT TEXT" for every text on the screen. Blank lines
// and lines starting with '#' are skipped, and a '#' after the numbers or the quoted text of a command
// starts a comment (a TEXT, CLASS or PATH takes the rest of the line as it is).
class HostScript {
public:
    // Scripts are written by hand, the tour's being some 14 KB; a longer file is not read.
    static constexpr std::size_t kMaxFileLength = std::size_t{4} << 20;

    // Runs the lines in order and stops at the first one that is not understood or fails.
    static std::optional<ScriptFailure> run(std::string_view script, HeadlessHost& host);
    static std::optional<ScriptFailure> runFile(const std::filesystem::path& path, HeadlessHost& host);

    // A command "NAME TEXT" of a layer above this one (services answer the host through these); the
    // action gives a problem, or nothing when it went well. A later one of the same name replaces it.
    using TextAction = std::function<std::optional<std::string>(const std::string& text)>;
    static void addTextCommand(std::string name, TextAction action);
};

}  // namespace platform
