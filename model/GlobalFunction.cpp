/*
 * Implements stateless helpers for reading server values, comparing versions, fitting images and
 * forms to limits, running background work and measuring files. The value readers branch on the
 * JSON kind and fall back to an empty text or 0, so callers need no null checks of their own. Text
 * comparison builds on the text reader, folder size on file size, and the delayed dispatch on the
 * plain one.
 */
#include "model/GlobalFunction.h"

#include "platform/core/BundleInfo.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/PercentEscape.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/Screen.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

constexpr double kDebugAnswerDelaySeconds = 0.5;
constexpr float kFourInchExtraHeight = 88;

// A server number beyond float's range becomes the largest float of its sign rather than undefined.
float narrowToFloat(double number) {
    // The clamp has to come before the cast, because converting an out-of-range double is what is
    // undefined.
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number, -kLargest, kLargest));
}

std::string numberText(const platform::Json& number) {
    // Integers are formatted separately; other numbers keep the JSON writer's form.
    if (const auto integer = number.asInteger()) return platform::formatInteger(*integer);
    return number.dump();
}

}  // namespace

bool GlobalFunction::checkIsNotNull(const platform::Json& value) {
    return value.isPresent();
}

platform::Json GlobalFunction::getSaveValue(const platform::Json& value) {
    return value.isPresent() ? value : platform::Json("");
}

std::string GlobalFunction::getSaveString(const platform::Json& value) {
    using Kind = platform::Json::Kind;
    // The kind is checked first, so the pointers dereferenced in the cases below are present.
    switch (value.kind()) {
        case Kind::String:
            return *value.asString();
        case Kind::Number:
            return numberText(value);
        case Kind::Bool:
            return *value.asBool() ? "1" : "0";
        case Kind::Array:
        case Kind::Object:
            return value.dump();
        case Kind::Absent:
        case Kind::Null:
            break;
    }
    return "";
}

float GlobalFunction::getSaveFloat(const platform::Json& value) {
    if (const auto number = value.asDouble()) return narrowToFloat(*number);
    if (const std::string* text = value.asString()) return platform::parseLeadingFloat(*text);
    if (const auto flag = value.asBool()) return *flag ? 1.f : 0.f;
    return 0;
}

bool GlobalFunction::checkSaveIsEqualToString(const std::optional<std::string>& a,
                                              const std::optional<std::string>& b) {
    return a && b && *a == *b;
}

// Values are compared as text, so the number 5 equals "5" and true equals "1". Two nulls are not
// equal, because both sides must be present.
bool GlobalFunction::checkSaveIsEqualToString(const platform::Json& a, const platform::Json& b) {
    return a.isPresent() && b.isPresent() && getSaveString(a) == getSaveString(b);
}

std::string GlobalFunction::trimValueBy(std::string_view text) {
    return platform::trimWhitespaceAndNewlines(text);
}

float GlobalFunction::getVersonFloatValue(std::string_view version) {
    const size_t dot = version.find('.');
    if (dot == std::string_view::npos) return platform::parseLeadingFloat(version);
    std::string tail = "0.";
    // For "2.1.3" the loop walks ".1.3" and skips the dots, giving "0.13"; adding the head 2 makes
    // 2.13.
    for (const char c : version.substr(dot)) {
        if (c != '.') tail += c;
    }
    return platform::parseLeadingFloat(tail) +
           static_cast<float>(platform::parseLeadingInt(version.substr(0, dot)));
}

namespace {

// The next number of a version, taken off its front with the dot after it.
std::int64_t takeVersonNumber(std::string_view& version) {
    const size_t dot = version.find('.');
    const std::int64_t number = platform::parseLeadingInteger(version.substr(0, dot));
    // The dot goes too, so the next call starts on a digit. Without a dot the view becomes empty,
    // which lets the loop in compareVersons end.
    version.remove_prefix(dot == std::string_view::npos ? version.size() : dot + 1);
    return number;
}

}  // namespace

int GlobalFunction::compareVersons(std::string_view a, std::string_view b) {
    // Runs until both are used up, so a longer version is still compared against zeros. "1.10"
    // against "1.9" ties on 1, then 10 beats 9 and the result is 1.
    while (!a.empty() || !b.empty()) {
        const std::int64_t left = takeVersonNumber(a);
        const std::int64_t right = takeVersonNumber(b);
        if (left != right) return left < right ? -1 : 1;
    }
    return 0;
}

std::string GlobalFunction::URLEncodedStringWithString(std::string_view text) {
    return platform::escapeUrlComponent(text);
}

std::optional<std::string> GlobalFunction::URLDecodedStringWithString(std::string_view text) {
    return platform::percentDecode(text);
}

platform::Color GlobalFunction::getColorFromR(double r, double g, double b, double a) {
    return platform::Color::fromRGBA255(r, g, b, a);
}

bool GlobalFunction::checkIsIPhone5State() {
    return static_cast<float>(platform::Screen::mainBounds().height()) >= 568.f;
}

bool GlobalFunction::checkisIos7() {
    return platform::parseLeadingFloat(platform::BundleInfo::main().systemVersion) >= 7.f;
}

float GlobalFunction::getTfUpValueBy3_5inchValue(float v) {
    // On a tall screen 100 becomes 12 and the form moves by -12; 50 becomes -38, which means the
    // keyboard needs no move, so 0 is returned.
    const float w = checkIsIPhone5State() ? v - kFourInchExtraHeight : v;
    return w < 0 ? 0 : -w;
}

float GlobalFunction::getTfUpValueBy3_5inchValue2(float v) {
    const float w = checkIsIPhone5State() ? v - kFourInchExtraHeight : v;
    return w < 0 ? 0 : w;
}

std::shared_ptr<platform::Image> GlobalFunction::LitmitImgSize(int limit, const platform::Image& image) {
    if (limit < 1) return nullptr;
    const double w = image.width();
    const double h = image.height();
    const double longer = w < h ? h : w;
    double targetW = w;
    double targetH = h;
    // An image within the limit keeps its size but is still rendered anew below, so the caller
    // gets a separate image.
    if (static_cast<float>(longer) > static_cast<float>(limit)) {
        // The ratio is width over height: 4000 by 3000 with limit 1000 gives about 1.33, so the
        // width becomes 1000 and the height 750.
        const float ratio = static_cast<float>(w / h);
        if (w < h) {
            targetW = limit * ratio;
            targetH = limit;
        } else {
            targetW = limit;
            targetH = limit / ratio;
        }
    }
    // A side that would round to nothing (a hair-thin strip) keeps one pixel rather than losing the picture.
    const auto pixels = [](double side) { return std::max(1, static_cast<int>(std::lround(side))); };
    auto resized = image.resized(pixels(targetW), pixels(targetH));
    // The scale is carried over from the source, and a failed resize is passed on as null.
    if (resized) resized->setScale(image.scale());
    return resized;
}

void GlobalFunction::dispatchAction(platform::Task work, platform::Task back) {
    // An empty `back` is replaced by a task that does nothing, so the main thread has something to
    // call.
    platform::dispatchBackgroundThenMain(
        std::move(work), back ? std::move(back) : [] {});
}

void GlobalFunction::DebugDispatchAction(platform::Task work, platform::Task back) {
    // The lambda is mutable because it moves both tasks onward when it fires, so it can serve only
    // one run.
    platform::RunLoop::main().performAfterDelay(kDebugAnswerDelaySeconds,
                                                [work = std::move(work), back = std::move(back)]() mutable {
                                                    dispatchAction(std::move(work), std::move(back));
                                                });
}

std::int64_t GlobalFunction::fileSizeAtPath(const std::filesystem::path& path) {
    struct stat attributes {};  // a folder counts with its own size attribute, as a file does
    // A failed stat, for example on a missing path, counts as 0 bytes rather than an error.
    return ::stat(path.c_str(), &attributes) == 0 ? static_cast<std::int64_t>(attributes.st_size) : 0;
}

float GlobalFunction::folderSizeAtPath(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return 0;
    std::int64_t total = 0;
    // The error-code forms keep the walk from throwing on file system errors; an error ends it and
    // the sum so far is returned. A path to a plain file cannot be iterated and gives 0.
    for (std::filesystem::recursive_directory_iterator it(path, error), end; !error && it != end;
         it.increment(error)) {
        total += fileSizeAtPath(it->path());
    }
    // Multiplying by 2 to the power -20 turns bytes into megabytes of 1048576 bytes, so 3145728
    // bytes give 3.
    return static_cast<float>(static_cast<double>(total) * std::ldexp(1.0, -20));
}
