#pragma once
#include <string>

namespace platform {

class SearchBar;

// What a search bar reports while the user searches.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;

    // After each typed edit or a clear, with the new text (not after setText).
    virtual void searchBarTextDidChange(SearchBar&, const std::string& /*text*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

}  // namespace platform
