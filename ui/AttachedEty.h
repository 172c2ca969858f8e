#pragma once
#include <memory>

// What the system shows for a helper (an alert, a sheet, a composer) holds the helper through this one
// field, so the helper lives exactly as long as what it reports for.
template <class Helper>
class AttachedEty {
public:
    const std::shared_ptr<Helper>& attachEty() const { return attachEty_; }
    void setAttachEty(std::shared_ptr<Helper> helper) { attachEty_ = std::move(helper); }

private:
    std::shared_ptr<Helper> attachEty_;
};
