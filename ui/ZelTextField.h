#pragma once
#include "platform/ui/controls/TextField.h"
#include "ui/ZelTextFieldHelperObj.h"

#include <memory>

// A text field that keeps its text within a length, can turn it to lower or upper case, can group it
// like a bank-card number, and reports its editing through blocks instead of a delegate.
class ZelTextField : public platform::TextField {
public:
    explicit ZelTextField(platform::Rect frame = {});

    int limitLen() const { return helper_->limitLen; }
    void setLimitLen(int limit) { helper_->limitLen = limit; }  // -1: no limit
    int inputCharType() const { return helper_->inputCharType; }
    void setInputCharType(int type) { helper_->inputCharType = type; }  // 0 as typed, 1 lower, 2 upper
    bool isBankType() const { return helper_->isBankType; }
    void setIsBankType(bool on) { helper_->isBankType = on; }

    void setShouldBeginEditingBlock(std::function<bool()> block) {
        helper_->blocks.shouldBeginEditingBlock = std::move(block);
    }
    void setShouldEndEditingBlock(std::function<bool()> block) {
        helper_->blocks.shouldEndEditingBlock = std::move(block);
    }
    void setDidBecomeEditBlock(std::function<void()> block) {
        helper_->blocks.didBecomeEditBlock = std::move(block);
    }
    void setDidEndEditBlock(std::function<void()> block) {
        helper_->blocks.didEndEditBlock = std::move(block);
    }
    void setClearTextBlock(std::function<bool()> block) { helper_->blocks.clearTextBlock = std::move(block); }
    void setReturnTextBlock(std::function<bool()> block) {
        helper_->blocks.returnTextBlock = std::move(block);
    }
    void setTextChange(decltype(ZelTextFieldBlocks::textChange) block) {
        helper_->blocks.textChange = std::move(block);
    }

    ZelTextFieldHelperObj& helper() const { return *helper_; }

private:
    void initElement();

    std::unique_ptr<ZelTextFieldHelperObj> helper_;
};
