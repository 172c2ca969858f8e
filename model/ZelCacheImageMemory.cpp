/*
 * A hash map finds the pictures and a list of keys holds their order of use. Each entry keeps an
 * iterator to its own list node, so reordering needs no search. Map, list and byte total must
 * change together, which is why trim evicts through remove.
 */
#include "model/ZelCacheImageMemory.h"

#include "platform/ui/draw/Image.h"

namespace {

std::size_t bytesOf(const platform::Image& image) {
    return std::size_t(image.width()) * std::size_t(image.height()) * 4;
}

}  // namespace

std::shared_ptr<platform::Image> ZelCacheImageMemory::find(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    // Splicing relinks the node without invalidating iterators, so the stored place stays correct.
    recency_.splice(recency_.begin(), recency_, found->second.place);
    return found->second.image;
}

void ZelCacheImageMemory::keep(const std::string& key, std::shared_ptr<platform::Image> image) {
    // Without this, emplace would refuse a duplicate key while the list and total still grew.
    remove(key);
    if (!image) return;
    const std::size_t bytes = bytesOf(*image);
    recency_.push_front(key);
    entries_.emplace(key, Entry{std::move(image), bytes, recency_.begin()});
    bytesUsed_ += bytes;
    trim();
}

void ZelCacheImageMemory::remove(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    bytesUsed_ -= found->second.bytes;
    // From trim, key refers to this node's string, so it must not be read after this.
    recency_.erase(found->second.place);
    entries_.erase(found);
}

void ZelCacheImageMemory::clear() {
    entries_.clear();
    recency_.clear();
    bytesUsed_ = 0;
}

void ZelCacheImageMemory::setBudgetBytes(std::size_t budget) {
    budgetBytes_ = budget;
    trim();
}

// A picture larger than the whole budget goes too: it would push out every other.
void ZelCacheImageMemory::trim() {
    while (bytesUsed_ > budgetBytes_ && !recency_.empty()) remove(recency_.back());
}
