#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The pinyin readings of Chinese characters, without tones and in lower case ("zhang", "chang"; ü is
// written "v"), from the package's pinyin file (made at build time from the Unihan readings). Each line
// of the file is a code point in hex and its readings, the customary one first: "957F zhang chang".
// Lines that do not read that way are skipped, so a damaged file loses only its damaged lines.
class PinyinTable {
public:
    static constexpr const char* kFileName = "pinyin-readings.txt";
    static constexpr std::size_t kLongestReading = 6;  // "zhuang", "shuang"

    // The package's table, read once on first use; empty when the file is missing or unreadable.
    static std::shared_ptr<const PinyinTable> shared();
    static std::shared_ptr<const PinyinTable> fromFile(const std::filesystem::path& file);
    static std::shared_ptr<const PinyinTable> parse(std::string_view text);

    // The readings of a character; empty for one that has none.
    std::span<const std::string> readingsOf(char32_t character) const;
    std::size_t size() const { return readings_.size(); }  // characters with readings

private:
    std::unordered_map<char32_t, std::vector<std::string>> readings_;
};

}  // namespace platform
