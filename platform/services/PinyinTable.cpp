/*
 * Parses lines of a hex code point and its readings into a map for lookup by character. Loading
 * from a file passes its bytes to parse, which checks a whole line before storing any of it; a
 * failed read yields an empty table, not null.
 */
#include "platform/services/PinyinTable.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool isReading(std::string_view word) {
    return !word.empty() && word.size() <= PinyinTable::kLongestReading &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The next word of a line (runs of spaces between), moving past it.
std::string_view nextWord(std::string_view& line) {
    const size_t start = line.find_first_not_of(' ');
    // Empties the line as well as returning an empty word, which ends the caller's loop.
    if (start == std::string_view::npos) return line = {}, std::string_view{};
    // When no space follows, find gives npos and the minimum makes the word run to the end of the
    // line.
    const size_t end = std::min(line.find(' ', start), line.size());
    const std::string_view word = line.substr(start, end - start);
    line.remove_prefix(end);
    return word;
}

}  // namespace

std::shared_ptr<const PinyinTable> PinyinTable::shared() {
    static const auto table = fromFile(AppHome::resources() / kFileName);
    return table;
}

std::shared_ptr<const PinyinTable> PinyinTable::fromFile(const std::filesystem::path& file) {
    const auto bytes = readFileOfAtMost(file, AppHome::kMaxResourceLength);
    if (!bytes) return std::make_shared<PinyinTable>();
    // The bytes may go after this call, since parse copies each reading into its own string.
    return parse({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

std::shared_ptr<const PinyinTable> PinyinTable::parse(std::string_view text) {
    auto table = std::make_shared<PinyinTable>();
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Steps over the newline; the minimum covers a last line that has none.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const std::string_view hex = nextWord(line);
        unsigned code = 0;
        const auto [rest, error] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
        // The whole word must be hex: "957F" gives 38271, while "957G" stops early and is skipped.
        // Blank lines and overflowing numbers fail through the error code.
        if (error != std::errc() || rest != hex.data() + hex.size() || code > kLastCodePoint) continue;
        std::vector<std::string> readings;
        bool wellFormed = true;
        for (std::string_view word = nextWord(line); !word.empty(); word = nextWord(line)) {
            // One bad word rejects the entire line, not just that word.
            wellFormed = wellFormed && isReading(word);
            if (std::find(readings.begin(), readings.end(), word) == readings.end())
                readings.emplace_back(word);
        }
        if (!wellFormed || readings.empty()) continue;
        // The map entry is made only once the line has passed, so no character is stored without
        // readings. Repeated code points merge in order: "957F zhang" followed by "957F chang
        // zhang" gives zhang, chang.
        auto& known = table->readings_[char32_t(code)];
        for (auto& reading : readings) {
            if (std::find(known.begin(), known.end(), reading) == known.end())
                known.push_back(std::move(reading));
        }
    }
    return table;
}

// The span points into the table, so the caller must keep the table alive while using it.
std::span<const std::string> PinyinTable::readingsOf(char32_t character) const {
    const auto found = readings_.find(character);
    if (found == readings_.end()) return {};
    return found->second;
}

}  // namespace platform
