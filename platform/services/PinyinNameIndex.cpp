/*
 * Matches typed text against names held as characters with their possible readings. addEntry
 * flattens the readings into one list and gathers letter masks; search folds the query the same
 * way, picks all entries or the previous matches, and tests each one. The masks refuse most
 * hopeless entries cheaply before matchesSyllables walks the name with a bit set of query
 * positions.
 */
#include "platform/services/PinyinNameIndex.h"

#include "platform/core/Text.h"

namespace platform {

namespace {

constexpr std::string_view kLettersAndDigits = "abcdefghijklmnopqrstuvwxyz0123456789";

char32_t folded(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Bits 0 to 25 stand for a to z; anything else gives 0, so digits and Chinese characters never
// cause a refusal by mask.
std::uint32_t letterBit(char32_t c) {
    return c >= 'a' && c <= 'z' ? 1u << (c - 'a') : 0;
}

// The characters of a text, folded, without blanks.
std::u32string foldedCharacters(std::string_view text) {
    const std::u16string units = toUtf16(text);
    std::u32string characters;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // Joins a surrogate pair into one character: D842 DFB7 becomes 0x10000 + 0x10800 + 0x3B7 =
        // 0x20BB7. Without this, one character would count as two units.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (!isWhitespaceOrNewline(c)) characters += folded(c);
    }
    return characters;
}

std::string_view ownReading(char32_t c) {
    const size_t at = kLettersAndDigits.find(char(c));
    // The range test is needed because char(c) drops the high bits: U+0161 would otherwise pass
    // for "a".
    return c < 0x80 && at != std::string_view::npos ? kLettersAndDigits.substr(at, 1) : std::string_view{};
}

}  // namespace

PinyinNameIndex::PinyinNameIndex(std::shared_ptr<const PinyinTable> table) : table_(std::move(table)) {
    // With an empty table, names can still be found by their own characters.
    if (!table_) table_ = PinyinTable::parse({});
}

void PinyinNameIndex::addEntry(int id, std::string_view name) {
    Entry entry{id, foldedCharacters(name), {}};
    for (const char32_t c : entry.text) {
        Unit unit{c, std::uint32_t(readings_.size()), 0};
        const auto add = [&](std::string_view reading) {
            // These views stay valid because table_ keeps the table alive and the letters are a
            // constant.
            readings_.push_back(reading);
            ++unit.readingCount;
            entry.initials |= letterBit(char32_t(reading.front()));
            for (const char letter : reading) entry.letters |= letterBit(char32_t(letter));
        };
        // A Latin letter or digit acts as its own one-letter reading, so it enters the masks too
        // and a literal match is not refused.
        if (const std::string_view own = ownReading(c); !own.empty()) add(own);
        for (const std::string& reading : table_->readingsOf(c)) add(reading);
        entry.units.push_back(unit);
    }
    entries_.push_back(std::move(entry));
    // The last matches do not cover the new entry, so the next search must look at all entries.
    hasLastSearch_ = false;
}

std::vector<int> PinyinNameIndex::search(std::string_view text) {
    const std::u32string query = foldedCharacters(text);
    std::uint32_t queryLetters = 0;
    for (const char32_t c : query) queryLetters |= letterBit(c);

    // Narrowing loses nothing, since a name that matches a query also matches every beginning of
    // it. After "ji", "jie" checks only the names "ji" found.
    const bool narrows = hasLastSearch_ && query.starts_with(lastQuery_);
    std::vector<std::size_t> found;
    const auto consider = [&](std::size_t index) {
        if (matches(entries_[index], query, queryLetters)) found.push_back(index);
    };
    if (narrows) {
        for (const std::size_t index : lastMatches_) consider(index);
    } else {
        for (std::size_t index = 0; index < entries_.size(); ++index) consider(index);
    }

    std::vector<int> ids;
    ids.reserve(found.size());
    for (const std::size_t index : found) ids.push_back(entries_[index].id);
    lastQuery_ = query;
    lastMatches_ = std::move(found);
    hasLastSearch_ = true;
    return ids;
}

bool PinyinNameIndex::matches(const Entry& entry, const std::u32string& query,
                              std::uint32_t queryLetters) const {
    if (query.empty()) return true;
    // The walk needs a bit for each place from 0 to the query's length, and 63 is the highest bit
    // of the 64-bit set.
    if (query.size() > kLongestQuery) return entry.text.find(query) != std::u32string::npos;
    // Quick refusals: a letter no reading has, or a first letter that begins no syllable.
    if ((queryLetters & ~entry.letters) != 0) return false;
    if (const std::uint32_t first = letterBit(query.front()); first && !(entry.initials & first))
        return false;
    return matchesSyllables(entry, query);
}

// Walks the name once, keeping every place in the query that the name so far can have reached (a bit
// per place): at each character a match may start afresh, the character may be typed as itself, or any
// beginning of one of its readings may be typed.
bool PinyinNameIndex::matchesSyllables(const Entry& entry, const std::u32string& query) const {
    // With readings jie, fang and lu, "jfl" goes from place 0 to 1, then 2, then 3, which is the
    // end, so the name matches.
    const std::size_t end = query.size();
    const std::uint64_t done = std::uint64_t{1} << end;
    std::uint64_t reached = 0;
    for (const Unit& unit : entry.units) {
        reached |= 1;
        std::uint64_t next = 0;
        // Visits the set bits from lowest up, clearing one each round. The end bit is never among
        // them, as reaching it returns at once, so query[at] stays in range.
        for (std::uint64_t places = reached; places != 0; places &= places - 1) {
            const std::size_t at = std::size_t(__builtin_ctzll(places));
            if (query[at] == unit.character) next |= std::uint64_t{1} << (at + 1);
            for (std::uint32_t r = unit.firstReading; r < unit.firstReading + unit.readingCount; ++r) {
                const std::string_view reading = readings_[r];
                for (std::size_t typed = 0; typed < reading.size() && at + typed < end &&
                                            query[at + typed] == char32_t(reading[typed]);
                     ++typed) {
                    // Every typed length is kept, since the next character may take over at any of
                    // them.
                    next |= std::uint64_t{1} << (at + typed + 1);
                }
            }
        }
        if (next & done) return true;
        // Replaced, not merged: a character that matches nothing breaks the chain, so skipped
        // characters are not bridged.
        reached = next;
    }
    return false;
}

}  // namespace platform
