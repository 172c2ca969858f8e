#pragma once
#include "platform/services/PinyinTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Finds names by what a user types for them: their characters, the initials of their pinyin syllables,
// their full pinyin, or a mix, from any character of the name on ("jfl", "jiefang", "jiefanglu", "解放",
// "放路" and "jie放" all find 解放路). Each syllable may be typed as any beginning of any of its
// readings, so a character read two ways is found by either. Latin letters match either case; blanks
// are ignored. Entries keep the order they were added in, and so do the results.
class PinyinNameIndex {
public:
    static constexpr std::size_t kLongestQuery = 63;  // characters; a longer query matches as plain text

    explicit PinyinNameIndex(std::shared_ptr<const PinyinTable> table = PinyinTable::shared());

    void addEntry(int id, std::string_view name);
    std::size_t size() const { return entries_.size(); }

    // The ids of the entries whose names match. A query that extends the previous one looks only among
    // the previous matches, so typing one letter after another stays quick.
    std::vector<int> search(std::string_view query);

private:
    struct Unit {
        char32_t character;  // ASCII letters in lower case
        std::uint32_t firstReading;
        std::uint32_t readingCount;
    };
    struct Entry {
        int id;
        std::u32string text;  // the name as matched: folded, without blanks
        std::vector<Unit> units;
        std::uint32_t letters = 0;   // every letter of every reading, as bits from 'a'
        std::uint32_t initials = 0;  // the first letter of every reading
    };

    bool matches(const Entry& entry, const std::u32string& query, std::uint32_t queryLetters) const;
    bool matchesSyllables(const Entry& entry, const std::u32string& query) const;

    std::shared_ptr<const PinyinTable> table_;
    std::vector<std::string_view> readings_;  // the units' readings, into the table or letters of our own
    std::vector<Entry> entries_;
    std::u32string lastQuery_;
    std::vector<std::size_t> lastMatches_;  // entries, for narrowing the next search
    bool hasLastSearch_ = false;
};

}  // namespace platform
