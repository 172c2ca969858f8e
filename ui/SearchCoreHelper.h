#pragma once
#include "platform/services/PinyinNameIndex.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Filters a list by what the user types for its elements' names: their Chinese characters, the
// initials of their pinyin or their full pinyin. The index is built once, at creation, so it can
// filter on every keystroke.
template <class Element>
class SearchCoreHelper {
public:
    using NameBlock = std::function<std::string(const Element&)>;

    SearchCoreHelper(std::vector<Element> list, NameBlock proccessNameBlock)
        : sourceList_(std::move(list)), proccessNameBlock_(std::move(proccessNameBlock)) {
        searchDic_ = sourceList_;
        for (std::size_t i = 0; i < searchDic_.size(); ++i)
            manage_.addEntry(int(i), proccessNameBlock_ ? proccessNameBlock_(searchDic_[i]) : std::string());
    }

    // The source list itself for the empty text, else its matching elements in list order.
    std::vector<Element> getFliter(std::string_view text) {
        if (text.empty()) return sourceList_;
        std::vector<Element> found;
        for (const int id : manage_.search(text)) found.push_back(searchDic_[std::size_t(id)]);
        return found;
    }

    const std::vector<Element>& sourceList() const { return sourceList_; }
    // Does not rebuild the index: filtering goes on over the list given at creation.
    void setSourceList(std::vector<Element> list) { sourceList_ = std::move(list); }
    const NameBlock& proccessNameBlock() const { return proccessNameBlock_; }
    void setProccessNameBlock(NameBlock block) { proccessNameBlock_ = std::move(block); }

private:
    platform::PinyinNameIndex manage_;
    std::vector<Element> searchDic_;  // the indexed elements by entry id (their place at creation)
    std::vector<Element> sourceList_;
    NameBlock proccessNameBlock_;
};
