#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {
class Image;
}

// The pictures the picture cache keeps in memory, within a budget in bytes (four a pixel): keeping or
// finding one makes it the most recently used, and past the budget the least recently used go (their
// files stay). Main thread.
class ZelCacheImageMemory {
public:
    explicit ZelCacheImageMemory(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}

    std::shared_ptr<platform::Image> find(const std::string& key);  // null for none
    // Takes the place of the key's picture, if any.
    void keep(const std::string& key, std::shared_ptr<platform::Image> image);
    void remove(const std::string& key);
    void clear();

    void setBudgetBytes(std::size_t budget);
    std::size_t budgetBytes() const { return budgetBytes_; }
    std::size_t bytesUsed() const { return bytesUsed_; }
    std::size_t count() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<platform::Image> image;
        std::size_t bytes = 0;
        std::list<std::string>::iterator place;  // in recency_
    };
    void trim();

    std::size_t budgetBytes_;
    std::size_t bytesUsed_ = 0;
    std::list<std::string> recency_;  // the most recently used first
    std::unordered_map<std::string, Entry> entries_;
};
