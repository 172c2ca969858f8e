// Writes the name filter's character-to-pinyin file from the Unihan readings: one line per Chinese
// character, its code point in hex and its readings without tones ("884C xing hang heng"). The
// customary reading (kMandarin) comes first; the modern standard dictionary's readings (kXHC1983) follow,
// so a character read two ways, like the 长 of 长江路 and of 市长, is found under both.
// Reads the file as the system ships it: plain text or bzip2.
#include <bzlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::optional<std::string> readBzip2(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    int status = BZ_OK;
    BZFILE* bz = BZ2_bzReadOpen(&status, file, 0, 0, nullptr, 0);
    std::string text;
    char buffer[1 << 16];
    while (status == BZ_OK) {
        const int got = BZ2_bzRead(&status, bz, buffer, sizeof buffer);
        if (got > 0 && (status == BZ_OK || status == BZ_STREAM_END)) text.append(buffer, size_t(got));
    }
    BZ2_bzReadClose(nullptr, bz);
    std::fclose(file);
    if (status != BZ_STREAM_END) return std::nullopt;
    return text;
}

std::optional<std::string> readText(const std::string& path) {
    if (path.ends_with(".bz2")) return readBzip2(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One code point of UTF-8 from `at`, moving past it; 0 for a byte that starts none.
char32_t nextCodePoint(const std::string& text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || at + size_t(length) > text.size()) {
        ++at;
        return 0;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) c = (c << 6) | (byte(at + size_t(i)) & 0x3F);
    at += size_t(length);
    return c;
}

// The toneless letter of a pinyin vowel with a tone mark; ü in every tone becomes "v", as it is typed.
char baseLetter(char32_t c) {
    static const std::map<char32_t, char> kMarked = {
        {U'ā', 'a'}, {U'á', 'a'}, {U'ǎ', 'a'}, {U'à', 'a'}, {U'ē', 'e'}, {U'é', 'e'}, {U'ě', 'e'},
        {U'è', 'e'}, {U'ê', 'e'}, {U'ế', 'e'}, {U'ề', 'e'}, {U'ī', 'i'}, {U'í', 'i'}, {U'ǐ', 'i'},
        {U'ì', 'i'}, {U'ō', 'o'}, {U'ó', 'o'}, {U'ǒ', 'o'}, {U'ò', 'o'}, {U'ū', 'u'}, {U'ú', 'u'},
        {U'ǔ', 'u'}, {U'ù', 'u'}, {U'ü', 'v'}, {U'ǖ', 'v'}, {U'ǘ', 'v'}, {U'ǚ', 'v'}, {U'ǜ', 'v'},
        {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'}, {U'ḿ', 'm'},
    };
    if (c >= 'a' && c <= 'z') return char(c);
    if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
    const auto found = kMarked.find(c);
    return found == kMarked.end() ? 0 : found->second;  // combining tone marks and the rest drop out
}

std::string toneless(const std::string& reading) {
    std::string plain;
    for (size_t at = 0; at < reading.size();) {
        if (const char letter = baseLetter(nextCodePoint(reading, at))) plain += letter;
    }
    return plain;
}

// "U+884C<TAB>kXHC1983<TAB>0442.080:háng 1290.030:xíng" -> the readings, each after its page reference.
std::vector<std::string> readingsOf(const std::string& value) {
    std::vector<std::string> readings;
    std::istringstream words(value);
    for (std::string word; words >> word;) {
        const size_t colon = word.find(':');
        const std::string plain = toneless(colon == std::string::npos ? word : word.substr(colon + 1));
        if (!plain.empty()) readings.push_back(plain);
    }
    return readings;
}

struct Readings {
    std::vector<std::string> customary;   // kMandarin
    std::vector<std::string> dictionary;  // kXHC1983
};

std::map<char32_t, Readings> collect(const std::string& unihan) {
    std::map<char32_t, Readings> table;
    std::istringstream lines(unihan);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("U+")) continue;
        const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
        const std::string field = line.substr(tab1 + 1, tab2 - tab1 - 1);
        if (field != "kMandarin" && field != "kXHC1983") continue;
        const char32_t code = char32_t(std::strtoul(line.substr(2, tab1 - 2).c_str(), nullptr, 16));
        auto& readings = field == "kMandarin" ? table[code].customary : table[code].dictionary;
        readings = readingsOf(line.substr(tab2 + 1));
    }
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pinyin-data UNIHAN_READINGS[.bz2] OUTPUT\n";
        return 2;
    }
    const auto unihan = readText(argv[1]);
    if (!unihan) {
        std::cerr << "pinyin-data: cannot read " << argv[1] << "\n";
        return 1;
    }
    const auto table = collect(*unihan);
    std::ostringstream out;
    size_t written = 0;
    for (const auto& [code, readings] : table) {
        // Characters without a customary reading are rare variants; names do not use them.
        if (readings.customary.empty()) continue;
        std::vector<std::string> all;
        for (const auto* list : {&readings.customary, &readings.dictionary}) {
            for (const auto& reading : *list) {
                if (std::find(all.begin(), all.end(), reading) == all.end()) all.push_back(reading);
            }
        }
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", unsigned(code));
        out << hex;
        for (const auto& reading : all) out << ' ' << reading;
        out << '\n';
        ++written;
    }
    if (written == 0) {
        std::cerr << "pinyin-data: no kMandarin readings in " << argv[1] << "\n";
        return 1;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    return file.good() ? 0 : 1;
}
