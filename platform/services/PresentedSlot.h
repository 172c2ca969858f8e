#pragma once
#include <memory>
#include <utility>

namespace platform {

// The one system sheet of a kind on screen (an image picker, a message composer). The system keeps a
// shown sheet alive until it is answered, so the slot owns it; the host and tests find it here.
template <class Sheet>
class PresentedSlot {
public:
    // The slot of this kind of sheet.
    static PresentedSlot& shared() {
        static PresentedSlot slot;
        return slot;
    }

    bool show(std::shared_ptr<Sheet> sheet) {
        if (sheet_ || !sheet) return false;
        sheet_ = std::move(sheet);
        return true;
    }
    bool holds(const Sheet* sheet) const { return sheet_ && sheet_.get() == sheet; }
    const std::shared_ptr<Sheet>& current() const { return sheet_; }
    std::shared_ptr<Sheet> take() { return std::exchange(sheet_, nullptr); }

private:
    std::shared_ptr<Sheet> sheet_;
};

}  // namespace platform
