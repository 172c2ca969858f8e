/*
 * Answers a text field's delegate calls from optional blocks and controls what each edit leaves in
 * the field. An edit is first worked out as a whole text and checked against the limit; then
 * either the field applies it itself, or showOwnText writes a regrouped or recased text and
 * refuses the field's own change.
 */
#include "ui/ZelTextFieldHelperObj.h"

#include "platform/core/Text.h"
#include "platform/ui/controls/TextField.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr std::size_t kBankGroup = 4;
constexpr std::string_view kBankGap = "  ";

bool ask(const std::function<bool()>& block) {
    // An unset block counts as a yes, so a field without blocks edits normally.
    return !block || block();
}

void tell(const std::function<void()>& block) {
    if (block) block();
}

// Whether a byte starts a character of UTF-8 (not a continuation byte).
bool startsCharacter(char byte) {
    // The top two bits of a continuation byte are 10. In é, bytes C3 A9, C3 masks to C0 and starts
    // the character, while A9 masks to 80 and does not.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string ZelTextFieldHelperObj::getStringTrim(std::string_view text) {
    std::string trimmed(text);
    // Blanks are removed everywhere, not only at the ends, which undoes the grouping.
    std::erase(trimmed, ' ');
    return trimmed;
}

// Grouped by whole characters, so a blank never lands inside one.
std::string ZelTextFieldHelperObj::convertBankModeString(std::string_view digits) {
    std::string grouped;
    std::size_t characters = 0;
    for (const char byte : digits) {
        if (startsCharacter(byte)) {
            // The gap is added before the character that opens a new group, so none trails:
            // 12345678 becomes "1234  5678", and a ninth digit brings the second gap.
            if (characters > 0 && characters % kBankGroup == 0) grouped += kBankGap;
            ++characters;
        }
        grouped += byte;
    }
    return grouped;
}

bool ZelTextFieldHelperObj::textFieldShouldBeginEditing(TextField&) {
    return ask(blocks.shouldBeginEditingBlock);
}

void ZelTextFieldHelperObj::textFieldDidBeginEditing(TextField&) {
    tell(blocks.didBecomeEditBlock);
}

bool ZelTextFieldHelperObj::textFieldShouldEndEditing(TextField&) {
    return ask(blocks.shouldEndEditingBlock);
}

void ZelTextFieldHelperObj::textFieldDidEndEditing(TextField&) {
    tell(blocks.didEndEditBlock);
}

bool ZelTextFieldHelperObj::textFieldShouldClear(TextField&) {
    return ask(blocks.clearTextBlock);
}

bool ZelTextFieldHelperObj::textFieldShouldReturn(TextField&) {
    return ask(blocks.returnTextBlock);
}

// An edit that would pass the limit is refused whole (a paste is never cut to fit).
bool ZelTextFieldHelperObj::textFieldShouldChangeCharactersInRange(TextField& field, TextRange range,
                                                                   const std::string& replacement) {
    // The field still holds its old text here, so the result is computed from the range, which
    // counts UTF-16 units.
    const std::string edited = utf16ReplaceRange(field.text(), range.location, range.length, replacement);
    if (isBankType) {
        const std::string digits = getStringTrim(edited);
        // The limit is checked without the gaps, so 16 allows sixteen digits however they are
        // grouped.
        if (exceedsLimit(digits)) return false;
        return showOwnText(field, range, inCharType(convertBankModeString(digits)));
    }
    if (exceedsLimit(edited)) return false;
    if (inputCharType == LowerCase || inputCharType == UpperCase)
        return showOwnText(field, range, inCharType(edited));
    if (blocks.textChange) blocks.textChange(range.location, range.length, edited);
    return true;
}

bool ZelTextFieldHelperObj::exceedsLimit(std::string_view text) const {
    // Any other negative limit counts as 0, since a direct cast to size_t would make it huge.
    return limitLen != kNoLimit && utf16Length(text) > std::size_t(std::max(limitLen, 0));
}

// Letters of the Latin alphabet change case; every other character stays as it is.
std::string ZelTextFieldHelperObj::inCharType(std::string text) const {
    const bool lower = inputCharType == LowerCase;
    if (!lower && inputCharType != UpperCase) return text;
    const char from = lower ? 'A' : 'a';
    const char to = lower ? 'a' : 'A';
    for (char& c : text) {
        // Bytes of multi-byte UTF-8 characters lie outside both letter ranges, so they pass
        // through unchanged.
        if (c >= from && c <= from + 25) c = char(c - from + to);
    }
    return text;
}

bool ZelTextFieldHelperObj::showOwnText(TextField& field, TextRange range, std::string text) {
    field.setText(text);
    if (blocks.textChange) blocks.textChange(range.location, range.length, text);
    // The field already has its final text, and returning true would let it apply the typed edit
    // on top.
    return false;
}
