#pragma once
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/ui/view/Color.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Image;
class Label;
class View;
}  // namespace platform

// Application-wide helpers: null-safe reading of server values, text and URL operations, colours,
// screen checks, image size limits, the background-then-main dispatch, and the small view and system
// actions every screen shares. No state.
class GlobalFunction {
public:
    // Present: the value exists and is not the JSON null (an empty text, 0 or [] are present).
    static bool checkIsNotNull(const platform::Json& value);
    // The value itself when present, else the empty text; a number stays a number.
    static platform::Json getSaveValue(const platform::Json& value);
    // The same as text, for text fields: a number becomes its decimal text, true/false "1"/"0",
    // a list or object its JSON text.
    static std::string getSaveString(const platform::Json& value);
    // 0 when not present; a number converted; a text read from its start ("12.5km" -> 12.5, "abc" -> 0).
    static float getSaveFloat(const platform::Json& value);
    // True only when both are present and equal character for character.
    static bool checkSaveIsEqualToString(const std::optional<std::string>& a,
                                         const std::optional<std::string>& b);
    static bool checkSaveIsEqualToString(const platform::Json& a, const platform::Json& b);

    static std::string trimValueBy(std::string_view text);
    // "2.1.3" -> 2.13, "1.10" -> 1.1, "3" -> 3: the head as an integer plus "0." and the rest of the digits.
    static float getVersonFloatValue(std::string_view version);
    // Compares two versions number by number, a missing number counting as 0 ("1.10" is after "1.9",
    // "2.0" equals "2.0.0"): negative, zero or positive as a comes before, with or after b.
    static int compareVersons(std::string_view a, std::string_view b);
    static std::string URLEncodedStringWithString(std::string_view text);
    static std::optional<std::string> URLDecodedStringWithString(std::string_view text);

    static platform::Color getColorFromR(double r, double g, double b, double a = 255);

    // Views and system actions, on the main thread.
    // The label shows the value when present, else the empty text.
    static void giveValueToLabel(platform::Label& label, const platform::Json& value);
    // Background, border colour, border width and corner radius of the view's layer; then it clips.
    static void proccessLayerBorder(platform::View& view, platform::Color backColor,
                                    platform::Color borderColor, float borderWidth, float cornerRadius);
    // The first top-level view of the interface file of that name; null when there is none.
    static std::shared_ptr<platform::View> getNibFromNibName(const std::string& nibName);
    // Runs `tapClick` on each tap of the view, as the view's one tap action.
    static void proccessTapAction(platform::View& view, std::function<void()> tapClick);
    // `animations` inside a view animation; `completed` once it ends, whether or not it finished.
    static void proccessAnimation(const std::function<void()>& animations, float duration,
                                  std::function<void()> completed = {});
    // A system alert with the message and the one button "返回".
    static void alertDirect(const std::string& message);
    // The system alert that says no position was found and asks for the location service.
    static void showUnLocateTip();
    // Ends editing in the key window without asking the editor, which takes the keyboard down.
    static void hideKeyBoard();
    static void pasteString(const std::string& text);
    // The readable text of an HTML fragment: tags dropped (scripts and styles with their content),
    // blocks and <br> as line breaks, table cells apart by a space, the common entities decoded.
    static std::string ReplaceHtml(std::string_view html);
    static void openUrl(const std::string& url);
    // Numbers come as server texts ("0571-8888 8888 (office)"): only the digits, with a leading "+", are
    // dialled, and a text with no digits is refused with an alert instead.
    static void callPhoneWithNum(std::string_view number);
    // Asks the system for a push token for badges, sounds and alerts; the answer reaches the app delegate.
    static void registerPushInfo();

    static bool checkIsIPhone5State();  // a screen at least 568 points tall
    static bool checkisIos7();
    // How far a form moves while the keyboard is up: v less the 88 points a 4-inch screen gains.
    static float getTfUpValueBy3_5inchValue(float v);   // zero or negative
    static float getTfUpValueBy3_5inchValue2(float v);  // zero or positive

    // A new image whose longer side is at most `limit`, always re-rendered with high-quality filtering;
    // null for a limit below one pixel.
    static std::shared_ptr<platform::Image> LitmitImgSize(int limit, const platform::Image& image);

    // `work` on the background queue, then `back` on the main thread; either may be empty.
    static void dispatchAction(platform::Task work, platform::Task back);
    // The same, half a second later on the run loop's clock, as a real answer would arrive.
    static void DebugDispatchAction(platform::Task work, platform::Task back);

    static std::int64_t fileSizeAtPath(const std::filesystem::path& path);  // 0 when nothing is there
    static float folderSizeAtPath(const std::filesystem::path& path);       // in megabytes
};
