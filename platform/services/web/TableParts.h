#pragma once
#include <cstdint>

namespace platform {

// The parts of a table litehtml may lay an element out as, by the `display` the page's style may give it:
// a set, since a page's rules are read without deciding which of them wins. litehtml puts a header or a
// footer group in a table of its own inside one cell of an anonymous table, so such a group is a table
// here, marked as a group too.
class TableParts {
public:
    enum Part : std::uint8_t {
        kNone = 1,  // no part of a table: a block, an inline, a caption
        kTable = 2,
        kRowGroup = 4,
        kRow = 8,
        kCell = 16,
        kAsParent = 32,        // `display: inherit`: whatever its parent is
        kHeaderOrFooter = 64,  // with kTable: a header or footer group
    };

    constexpr TableParts() = default;
    constexpr TableParts(unsigned parts) : parts_(std::uint8_t(parts)) {}  // NOLINT: a set of Part values

    bool isEmpty() const { return parts_ == 0; }
    bool mayBe(Part part) const { return parts_ & part; }
    bool isOnly(Part part) const { return withoutMark() == part; }
    // True when it is one part only: what litehtml makes of it is known.
    bool isKnown() const {
        const unsigned part = withoutMark();
        return part != 0 && (part & (part - 1)) == 0 && part != kAsParent;
    }
    // True when it may be something other than all of `parts` ("may this row group be anything but one?").
    bool mayBeOtherThan(unsigned parts) const { return withoutMark() & ~parts; }
    // True when any part of a table is among them.
    bool mayBeTablePart() const { return mayBeOtherThan(kNone); }

    TableParts operator|(TableParts other) const { return TableParts(parts_ | other.parts_); }
    TableParts& operator|=(TableParts other) { return *this = *this | other; }
    // With `display: inherit` taken as the parent's parts.
    TableParts under(TableParts parent) const {
        return mayBe(kAsParent) ? TableParts(parts_ & ~kAsParent) | parent : *this;
    }

private:
    unsigned withoutMark() const { return parts_ & ~unsigned(kHeaderOrFooter); }

    std::uint8_t parts_ = 0;
};

}  // namespace platform
