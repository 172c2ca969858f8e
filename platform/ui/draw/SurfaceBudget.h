#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <variant>

typedef struct _cairo_surface cairo_surface_t;  // cairo itself stays in the .cpp files

namespace platform {

void releaseKeptSurface(cairo_surface_t* surface);

// Cairo surfaces kept under their ids within a budget in bytes; the least recently used go first. Each
// carries a tag telling what it was made for. Not locked: its owner guards it with its own lock.
template <class Id, class Tag = std::monostate, class Hash = std::hash<Id>>
class SurfaceBudget {
public:
    struct Kept {
        Id id;
        Tag tag;
        cairo_surface_t* surface = nullptr;  // may be null: the tag alone is kept
        std::size_t bytes = 0;
    };

    explicit SurfaceBudget(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}
    ~SurfaceBudget() { clear(); }
    SurfaceBudget(const SurfaceBudget&) = delete;
    SurfaceBudget& operator=(const SurfaceBudget&) = delete;

    // What is kept under the id, made the most recently used; null when nothing is.
    const Kept* find(const Id& id) {
        const auto found = index_.find(id);
        if (found == index_.end()) return nullptr;
        recency_.splice(recency_.begin(), recency_, found->second);
        return &*found->second;
    }

    // Keeps the surface, taking over its reference, in place of what the id held, pushing out the least
    // recently used to make room. One larger than the whole budget is released and not kept, as is one
    // under an id unequal to itself (a NaN inside), which could never be found again.
    void keep(const Id& id, Tag tag, cairo_surface_t* surface, std::size_t bytes) {
        forget(id);
        if (bytes > budgetBytes_ || !(id == id)) {
            releaseKeptSurface(surface);
            return;
        }
        dropLeastRecentlyUsedOver(budgetBytes_ - bytes);
        recency_.push_front({id, std::move(tag), surface, bytes});
        index_.emplace(id, recency_.begin());
        bytesUsed_ += bytes;
    }

    void setBudgetBytes(std::size_t budget) {
        budgetBytes_ = budget;
        dropLeastRecentlyUsedOver(budget);
    }

    std::size_t budgetBytes() const { return budgetBytes_; }
    std::size_t bytesUsed() const { return bytesUsed_; }
    std::size_t count() const { return index_.size(); }
    void clear() {
        while (!recency_.empty()) dropLeastRecentlyUsed();
    }

private:
    using Recency = std::list<Kept>;  // most recently used first
    using Index = std::unordered_map<Id, typename Recency::iterator, Hash>;

    void forget(const Id& id) {
        if (const auto found = index_.find(id); found != index_.end()) drop(found);
    }

    void drop(typename Index::iterator found) {
        bytesUsed_ -= found->second->bytes;
        releaseKeptSurface(found->second->surface);
        recency_.erase(found->second);
        index_.erase(found);
    }

    void dropLeastRecentlyUsed() { drop(index_.find(recency_.back().id)); }

    void dropLeastRecentlyUsedOver(std::size_t budget) {
        while (bytesUsed_ > budget && !recency_.empty()) dropLeastRecentlyUsed();
    }

    Recency recency_;
    Index index_;
    std::size_t budgetBytes_;
    std::size_t bytesUsed_ = 0;
};

}  // namespace platform
