#pragma once
#include "platform/ui/controls/TextFieldDelegate.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class ZelTextField;

// The editing callbacks of a ZelTextField. An asking block that is not set answers yes; a telling one
// that is not set does nothing.
struct ZelTextFieldBlocks {
    std::function<bool()> shouldBeginEditingBlock;
    std::function<bool()> shouldEndEditingBlock;
    std::function<void()> didBecomeEditBlock;
    std::function<void()> didEndEditBlock;
    std::function<bool()> clearTextBlock;
    std::function<bool()> returnTextBlock;
    // Every accepted edit: the replaced range (UTF-16 units) and the text the field shows, or is about to.
    std::function<bool(std::size_t location, std::size_t length, const std::string& text)> textChange;
};

// The delegate behind each ZelTextField: it holds the field's rules and filters every edit by them.
class ZelTextFieldHelperObj : public platform::TextFieldDelegate {
public:
    static constexpr int kNoLimit = -1;
    enum CharType { AsTyped = 0, LowerCase = 1, UpperCase = 2 };

    bool isBankType = false;
    int limitLen = kNoLimit;  // in UTF-16 units, as the phone counts
    int inputCharType = AsTyped;
    ZelTextFieldBlocks blocks;
    ZelTextField* attachObj = nullptr;  // the field served; it owns this helper

    // The text with every blank removed.
    static std::string getStringTrim(std::string_view text);
    // Two blanks before every fourth character after the first four: "1234  5678  9".
    static std::string convertBankModeString(std::string_view digits);

    bool textFieldShouldBeginEditing(platform::TextField&) override;
    void textFieldDidBeginEditing(platform::TextField&) override;
    bool textFieldShouldEndEditing(platform::TextField&) override;
    void textFieldDidEndEditing(platform::TextField&) override;
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldClear(platform::TextField&) override;
    bool textFieldShouldReturn(platform::TextField&) override;

private:
    bool exceedsLimit(std::string_view text) const;
    std::string inCharType(std::string text) const;
    // Shows a text the helper made itself, tells textChange and refuses the platform's own edit.
    bool showOwnText(platform::TextField& field, platform::TextRange range, std::string text);
};
