/*
 * Plays a text script against a headless host, one command a line, and stops at the first line
 * that fails. Each line is split into a name and a rest, matched to a row of a command table, its
 * arguments parsed in the way that row asks for, and the row's function run on the host. Names the
 * table does not match go to the commands added with addTextCommand(), which are shared by the
 * whole process. A Problem carries the failure text all the way up, and an empty one means
 * success; run() adds the line number to it.
 */
#include "platform/ui/application/HostScript.h"

#include "platform/core/Files.h"
#include "platform/ui/application/HeadlessHost.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace platform {

namespace {

// Seconds and pinch distances beyond this are typing mistakes; they would only stall the script.
constexpr double kMaxAmount = 3600;

// What one line gives its command. The parser fills only the fields its Takes value calls for, so
// an action may read just those: numbers for Numbers, text for Text and QuotedText, texts for
// either quoted form.
struct Arguments {
    std::vector<double> numbers;
    std::string text;
    std::vector<std::string> texts;  // of a command that takes several quoted texts
    // Unchecked: both indexes must lie below the command's numberCount, which parseNumbers has
    // made the exact length. In a drag, 0 is the start and 2 the end.
    Point pointAt(size_t index) const { return {numbers[index], numbers[index + 1]}; }
};

using Problem = std::optional<std::string>;
using Action = Problem (*)(HeadlessHost&, const Arguments&);

// What follows a command's name: numbers, the rest of the line as it is, a text in double quotes or one
// or more of them.
enum class Takes { Numbers, Text, QuotedText, QuotedTexts };

struct Command {
    std::string_view name;
    std::string_view usage;
    size_t numberCount;
    // Equal to numberCount when there are none to check, as for "tap X Y" with 2 and 2. Numbers
    // before this one are coordinates and have no limits.
    size_t amountsFrom;  // the numbers from this one on are seconds or distances
    Takes takes;
    Action run;
};

// A carriage return counts as blank, so scripts with Windows line ends read the same.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Splits off the first word; `text` keeps what follows it.
std::string_view firstWord(std::string_view& text) {
    text = trimmed(text);
    size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// The whole word must be a number: "12px" stops early and is refused. from_chars also reads "inf"
// and "nan", which the last test keeps out, and it takes no leading plus sign.
std::optional<double> parseNumber(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Screens fill in as their answers arrive, so a script waits this long for a text or view to show.
constexpr double kFindLimit = 10;

using PointAction = Problem (*)(HeadlessHost&, Point);

Problem tapAt(HeadlessHost& host, Point point) {
    host.tap(point);
    return {};
}

// Unlike a tap, a press that nothing takes fails the script, since a later "release" needs a
// finger held down.
Problem pressAt(HeadlessHost& host, Point point) {
    if (host.press(point)) return {};
    return "nothing takes a finger there, or one is held already";
}

// Polls `find` as the host's clock runs and acts on the point of the very call that succeeded, so
// nothing moves between finding and acting. `what` goes into the failure text as "no ... on the
// screen".
Problem actOnFound(HeadlessHost& host, const std::function<std::optional<Point>()>& find,
                   const std::string& what, PointAction act) {
    std::optional<Point> found;
    if (!host.waitUntil([&] { return (found = find()).has_value(); }, kFindLimit))
        return "no " + what + " on the screen";
    return act(host, *found);
}

// "CLASS" or "CLASS N", N counting from 1; `usage` names the command when the text is not that.
Problem actOnView(HeadlessHost& host, const std::string& text, std::string_view usage, PointAction act) {
    std::string_view rest = text;
    std::string name(firstWord(rest));
    size_t index = 1;
    if (!trimmed(rest).empty()) {
        const auto number = parseNumber(trimmed(rest));
        // Only whole numbers from 1 up pass, so taking 1 off for findView, which counts from 0,
        // cannot wrap round. "tap-class TextField 2" asks for index 1, and on failure says "no
        // view TextField number 2 on the screen".
        if (!number || *number < 1 || *number != std::floor(*number))
            return "expected \"" + std::string(usage) + "\"";
        index = size_t(*number);
    }
    return actOnFound(
        host, [&] { return host.findView(name, index - 1); },
        "view " + name + (index > 1 ? " number " + std::to_string(index) : ""), act);
}

// One text a line, back to front: left, top, width and height of the part that shows, in points,
// then the text as it is.
void printTexts(const HeadlessHost& host) {
    for (const auto& [text, frame] : host.visibleTexts()) {
        std::printf("%g %g %g %g %s\n", frame.origin.x, frame.origin.y, frame.size.width, frame.size.height,
                    text.c_str());
    }
    // Flushed at once, so that a program reading through a pipe gets the list while the script is
    // still running.
    std::fflush(stdout);
}

Problem typed(bool taken) {
    if (taken) return {};
    return "nothing takes typed text";
}

// Built on first use, so a command can be added even while other static objects are being set up.
// The transparent comparison lets runLine look up a string_view without making a string.
std::map<std::string, HostScript::TextAction, std::less<>>& textCommands() {
    static std::map<std::string, HostScript::TextAction, std::less<>> commands;
    return commands;
}

// A finger that lands on nothing is no failure: a person can tap empty space too.
const Command kCommands[] = {
    {"tap", "tap X Y", 2, 2, Takes::Numbers,
     [](HeadlessHost& host, const Arguments& a) { return tapAt(host, a.pointAt(0)); }},
    {"doubletap", "doubletap X Y", 2, 2, Takes::Numbers,
     [](HeadlessHost& host, const Arguments& a) -> Problem {
         host.doubleTap(a.pointAt(0));
         return {};
     }},
    {"longpress", "longpress X Y SECONDS", 3, 2, Takes::Numbers,
     [](HeadlessHost& host, const Arguments& a) -> Problem {
         host.longPress(a.pointAt(0), a.numbers[2]);
         return {};
     }},
    // A finger held down across the lines between, as on a hold-to-talk button while "dictate" speaks.
    {"press", "press X Y", 2, 2, Takes::Numbers,
     [](HeadlessHost& host, const Arguments& a) { return pressAt(host, a.pointAt(0)); }},
    {"press-class", "press-class CLASS [N]", 0, 0, Takes::Text,
     [](HeadlessHost& host, const Arguments& a) {
         return actOnView(host, a.text, "press-class CLASS [N]", pressAt);
     }},
    {"release", "release", 0, 0, Takes::Numbers,
     [](HeadlessHost& host, const Arguments&) -> Problem {
         if (host.release()) return {};
         return "no finger is held";
     }},
    {"drag", "drag X1 Y1 X2 Y2 SECONDS", 5, 4, Takes::Numbers,
     [](HeadlessHost& host, const Arguments& a) -> Problem {
         host.drag(a.pointAt(0), a.pointAt(2), a.numbers[4]);
         return {};
     }},
    {"pinch", "pinch X Y FROM TO SECONDS", 5, 2, Takes::Numbers,
     [](HeadlessHost& host, const Arguments& a) -> Problem {
         host.pinch(a.pointAt(0), a.numbers[2], a.numbers[3], a.numbers[4]);
         return {};
     }},
    {"type", "type TEXT", 0, 0, Takes::Text,
     [](HeadlessHost& host, const Arguments& a) { return typed(host.type(a.text)); }},
    // A line cannot hold Return, and Backspace is no character.
    {"return", "return", 0, 0, Takes::Numbers,
     [](HeadlessHost& host, const Arguments&) { return typed(host.type("\n")); }},
    {"backspace", "backspace", 0, 0, Takes::Numbers,
     [](HeadlessHost& host, const Arguments&) { return typed(host.pressBackspace()); }},
    {"wait", "wait SECONDS", 1, 0, Takes::Numbers,
     [](HeadlessHost& host, const Arguments& a) -> Problem {
         host.wait(a.numbers[0]);
         return {};
     }},
    {"settle", "settle", 0, 0, Takes::Numbers,
     [](HeadlessHost& host, const Arguments&) -> Problem {
         if (host.settle()) return {};
         return "animations still running after " + std::to_string(int(HeadlessHost::kSettleLimit)) + " s";
     }},
    {"idle", "idle", 0, 0, Takes::Numbers,
     [](HeadlessHost& host, const Arguments&) -> Problem {
         if (host.finishBackgroundWork()) return {};
         return "background work keeps coming";
     }},
    {"tap", "tap \"TEXT\"", 0, 0, Takes::QuotedText,
     [](HeadlessHost& host, const Arguments& a) {
         // reachText may scroll a list to bring the text into view, and finds nothing while a list
         // still moves, so the wait also covers a list gliding to rest.
         return actOnFound(
             host, [&] { return host.reachText(a.text); }, "\"" + a.text + "\"", tapAt);
     }},
    {"tap-class", "tap-class CLASS [N]", 0, 0, Takes::Text,
     [](HeadlessHost& host, const Arguments& a) {
         return actOnView(host, a.text, "tap-class CLASS [N]", tapAt);
     }},
    {"expect", "expect TEXT", 0, 0, Takes::Text,
     [](HeadlessHost& host, const Arguments& a) -> Problem {
         // Looks without scrolling, unlike the quoted tap: a text beyond the visible part of its
         // list is not found, and the line fails once kFindLimit has passed.
         if (host.waitUntil([&] { return host.findText(a.text).has_value(); }, kFindLimit)) return {};
         return "\"" + a.text + "\" is not on the screen";
     }},
    {"texts", "texts", 0, 0, Takes::Numbers,
     [](HeadlessHost& host, const Arguments&) -> Problem {
         printTexts(host);
         return {};
     }},
    {"drop", "drop PATH", 0, 0, Takes::Text,
     [](HeadlessHost& host, const Arguments& a) -> Problem {
         if (host.dropFile(a.text)) return {};
         return "nothing takes the dropped \"" + a.text + "\"";
     }},
    // Several files in one drag, as a person drops a selection.
    {"drop", "drop \"PATH\" \"PATH\" ...", 0, 0, Takes::QuotedTexts,
     [](HeadlessHost& host, const Arguments& a) -> Problem {
         if (host.dropFiles(std::vector<std::filesystem::path>(a.texts.begin(), a.texts.end()))) return {};
         return "nothing takes the dropped files";
     }},
    {"shot", "shot PATH", 0, 0, Takes::Text,
     [](HeadlessHost& host, const Arguments& a) -> Problem {
         if (host.shot(a.text)) return {};
         return "could not write \"" + a.text + "\"";
     }},
};

// The numbers of a command, checked; a problem names the first bad one.
Problem parseNumbers(const Command& command, std::string_view rest, Arguments& arguments) {
    // A comment may follow the numbers, as in "wait 2 # seconds". Without a '#', find gives npos
    // and substr keeps the whole rest. Commands that take plain text have no such cut, so a '#'
    // there is part of the text.
    rest = rest.substr(0, rest.find('#'));
    for (std::string_view word = firstWord(rest); !word.empty(); word = firstWord(rest)) {
        const auto number = parseNumber(word);
        if (!number) return "\"" + std::string(word) + "\" is not a number";
        arguments.numbers.push_back(*number);
    }
    if (arguments.numbers.size() != command.numberCount)
        return "expected \"" + std::string(command.usage) + "\"";
    // Runs after the count check, so it sees a full set of numbers. For "pinch X Y FROM TO
    // SECONDS" it starts at 2 and checks both distances and the time.
    for (size_t i = command.amountsFrom; i < arguments.numbers.size(); ++i) {
        if (arguments.numbers[i] < 0 || arguments.numbers[i] > kMaxAmount)
            return "expected 0 to " + std::to_string(int(kMaxAmount)) + " in \"" +
                   std::string(command.usage) + "\"";
    }
    return {};
}

// The texts between double quotes that `rest` holds one after another; only a comment may follow them,
// and none is empty.
Problem parseQuoted(const Command& command, std::string_view rest, Arguments& arguments) {
    const std::string problem = "expected \"" + std::string(command.usage) + "\"";
    for (rest = trimmed(rest); !rest.empty() && rest.front() != '#'; rest = trimmed(rest)) {
        // For "OK" in quotes the closing quote is at 3, so two characters are taken from 1 and
        // four are dropped. A closing quote at 1 means an empty text. There is no escape, so a
        // text cannot hold a double quote.
        const size_t close = rest.starts_with('"') ? rest.find('"', 1) : std::string_view::npos;
        if (close == std::string_view::npos || close == 1) return problem;
        arguments.texts.emplace_back(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
    }
    if (arguments.texts.empty()) return problem;
    if (command.takes == Takes::QuotedText) {
        // The loop above accepts a run of texts for both quoted forms; a command that takes one
        // refuses the rest here instead of ignoring them.
        if (arguments.texts.size() != 1) return problem;
        arguments.text = arguments.texts.front();
    }
    return {};
}

Problem parseArguments(const Command& command, std::string_view rest, Arguments& arguments) {
    switch (command.takes) {
        case Takes::Numbers:
            return parseNumbers(command, rest, arguments);
        case Takes::QuotedText:
        case Takes::QuotedTexts:
            return parseQuoted(command, rest, arguments);
        case Takes::Text:
            arguments.text = trimmed(rest);
            if (arguments.text.empty()) return "expected \"" + std::string(command.usage) + "\"";
            return {};
    }
    return {};
}

// A command may come in two forms, told apart by a double quote after its name ("tap 20 40", "tap \"OK\"").
Problem runLine(std::string_view line, HeadlessHost& host) {
    // firstWord moves `line` past the name, so from here on it holds only what follows.
    const std::string_view name = firstWord(line);
    if (name.empty() || name.front() == '#') return {};
    const bool quoted = trimmed(line).starts_with('"');
    for (const Command& command : kCommands) {
        const bool takesQuoted = command.takes == Takes::QuotedText || command.takes == Takes::QuotedTexts;
        // Name and form must both match, which lets "tap" and "drop" have two rows each.
        if (command.name != name || takesQuoted != quoted) continue;
        Arguments arguments;
        // Arguments are checked in full before the command runs, so a malformed line leaves the
        // host untouched.
        if (Problem problem = parseArguments(command, line, arguments)) return problem;
        return command.run(host, arguments);
    }
    // Added commands come after the table and get the trimmed rest as it stands, with quotes and
    // '#' still in it and possibly empty.
    if (const auto added = textCommands().find(name); added != textCommands().end())
        return added->second(std::string(trimmed(line)));
    return "unknown command \"" + std::string(name) + "\"";
}

}  // namespace

std::string ScriptFailure::describe() const {
    return "line " + std::to_string(line) + ": " + message;
}

// Blank lines and comments count too, so the number in a failure is the one an editor shows. What
// earlier lines did to the host stays done.
std::optional<ScriptFailure> HostScript::run(std::string_view script, HeadlessHost& host) {
    for (int number = 1; !script.empty(); ++number) {
        const size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        // The last line may lack a line break; then all that is left is taken, which ends the
        // loop.
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        if (Problem problem = runLine(line, host)) return ScriptFailure{number, std::move(*problem)};
    }
    return std::nullopt;
}

void HostScript::addTextCommand(std::string name, TextAction action) {
    // Adding a name again replaces its earlier action.
    textCommands()[std::move(name)] = std::move(action);
}

std::optional<ScriptFailure> HostScript::runFile(const std::filesystem::path& path, HeadlessHost& host) {
    const auto bytes = readFileOfAtMost(path, kMaxFileLength);
    if (!bytes) return ScriptFailure{0, "cannot read \"" + path.string() + "\""};
    // The script is read in place from `bytes`, which outlives the run.
    return run(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), host);
}

}  // namespace platform
