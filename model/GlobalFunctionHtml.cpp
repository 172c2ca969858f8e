/*
 * Turns HTML into plain text in one pass from left to right, followed by a clean-up of the lines.
 * The pass drops tags, leaving a newline for block tags and a space for table cells, skips script
 * and style contents, and decodes entities straight into the output. Blank lines go at the end, so
 * opening and closing tags can both add a newline.
 */
#include "model/GlobalFunction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace {

// Maps characters one for one, so an offset found in the result also fits the source, which the
// script skip relies on. The unsigned char parameter keeps bytes above 0x7F from reaching tolower
// as negative values.
std::string lowered(std::string_view text) {
    std::string low(text);
    std::ranges::transform(low, low.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return low;
}

// The tag's name without "/" and attributes: "p" for "</p>", "img" for "<img src=...>".
std::string tagName(std::string_view tag) {
    size_t at = tag.starts_with('/') ? 1 : 0;
    size_t end = at;
    while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
    return lowered(tag.substr(at, end - at));
}

bool breaksLine(const std::string& name) {
    static const std::array<const char*, 13> kBlocks{"br", "p",  "div", "h1", "h2",    "h3", "h4",
                                                     "h5", "h6", "tr",  "li", "table", "hr"};
    return std::ranges::any_of(kBlocks, [&](const char* block) { return name == block; });
}

// Appends nothing for zero or for values past 0x10FFFF. For 0xE9 the two-byte branch gives 0xC0 |
// 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, unsigned code) {
    if (code == 0 || code > 0x10FFFF) return;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Decodes the entity at html[at] ('&'); returns the characters it used, 0 when it is none we know.
size_t decodeEntity(std::string_view html, size_t at, std::string& out) {
    const size_t end = html.find(';', at);
    // The limit keeps a stray '&' from pairing with a semicolon far along in the text.
    if (end == std::string_view::npos || end - at > 10) return 0;
    const std::string_view name = html.substr(at + 1, end - at - 1);
    static const std::array<std::pair<std::string_view, std::string_view>, 6> kNamed{
        {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}}};
    for (const auto& [entity, text] : kNamed) {
        if (name == entity) {
            out += text;
            return end - at + 1;
        }
    }
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    // For "&#x41;" the name is "#x41", so the digits are "41", read in base 16 as 65, the letter
    // A.
    const std::string_view digits = name.substr(hex ? 2 : 1);
    unsigned code = 0;
    const auto [stop, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // Empty digits, overflow or a leftover character, as in "&#12z;", leave the entity undecoded.
    if (error != std::errc() || stop != digits.data() + digits.size()) return 0;
    appendUtf8(out, code);
    return end - at + 1;
}

// Every line trimmed, blank lines dropped.
std::string tidied(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line =
            GlobalFunction::trimValueBy(std::string_view(text).substr(start, end - start));
        if (!line.empty()) {
            if (!out.empty()) out += '\n';
            out += line;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string GlobalFunction::ReplaceHtml(std::string_view html) {
    std::string text;
    size_t at = 0;
    while (at < html.size()) {
        const char c = html[at];
        if (c == '<') {
            const size_t close = html.find('>', at);
            if (close == std::string_view::npos) break;
            const std::string name = tagName(html.substr(at + 1, close - at - 1));
            // A closing tag must not start a skip, or the text after it would be lost up to the
            // next closing tag.
            if ((name == "script" || name == "style") && html[at + 1] != '/') {
                const size_t ends = lowered(html.substr(close)).find("</" + name);
                // Resumes on the closing tag itself, which the next round drops as a tag.
                at = ends == std::string::npos ? html.size() : close + ends;
                continue;
            }
            if (breaksLine(name)) text += '\n';
            if (name == "td" || name == "th") text += ' ';
            at = close + 1;
        } else if (c == '&') {
            // Decoded text is not scanned again, so "&lt;b&gt;" comes out as a literal "<b>".
            const size_t used = decodeEntity(html, at, text);
            if (used == 0) text += c;
            at += used == 0 ? 1 : used;
        } else {
            text += (c == '\r' || c == '\t' || c == '\n') ? ' ' : c;  // line breaks come from the markup
            ++at;
        }
    }
    return tidied(text);
}
