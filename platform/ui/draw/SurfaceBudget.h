#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>

typedef struct _cairo_surface cairo_surface_t;  // cairo itself stays in the .cpp files

namespace platform {

cairo_surface_t* referenceKeptSurface(cairo_surface_t* surface);
void releaseKeptSurface(cairo_surface_t* surface);

// Cairo surfaces kept under their ids within a budget in bytes; the least recently used go first. Each
// carries a tag telling what it was made for. Thread-safe.
template <class Id, class Tag = std::monostate, class Hash = std::hash<Id>>
class SurfaceBudget {
public:
    explicit SurfaceBudget(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}
    ~SurfaceBudget() { clear(); }
    SurfaceBudget(const SurfaceBudget&) = delete;
    SurfaceBudget& operator=(const SurfaceBudget&) = delete;

    // A new reference to what the id holds, which the caller destroys, when it was made for the tag; it
    // is then the most recently used. The reference is null where the tag alone is kept; none when
    // nothing is kept for this tag.
    std::optional<cairo_surface_t*> find(const Id& id, const Tag& tag = {}) {
        std::lock_guard lock(mutex_);
        const auto found = index_.find(id);
        if (found == index_.end() || !(found->second->tag == tag)) return std::nullopt;
        recency_.splice(recency_.begin(), recency_, found->second);
        return referenceKeptSurface(found->second->surface);
    }

    // Keeps the surface (null keeps the tag alone), taking over its reference, in place of what the id
    // held, pushing out the least recently used to make room. One larger than the whole budget is
    // released and not kept, as is one under an id unequal to itself (a NaN inside), which no find
    // could reach.
    void keep(const Id& id, Tag tag, cairo_surface_t* surface, std::size_t bytes) {
        std::lock_guard lock(mutex_);
        if (surface) ++made_;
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

    // For a surface worth making only when it is asked for alike twice in a row (the first time may be
    // a passing one): a new reference to the surface the id holds for the tag; when the id last noted
    // this tag, the one `make` gives, kept at `bytes`; null otherwise, the tag then noted at `noteBytes`.
    // The caller destroys what it gets.
    template <class Make>
    cairo_surface_t* madeOnSecondUse(const Id& id, const Tag& tag, std::size_t bytes, std::size_t noteBytes,
                                     const Make& make) {
        const auto kept = find(id, tag);
        if (!kept) {
            keep(id, tag, nullptr, noteBytes);
            return nullptr;
        }
        if (*kept) return *kept;
        return madeAndKept(id, tag, bytes, make);
    }

    // The same for a surface worth making at once unless what the id shows is changing: an id that holds
    // nothing gets its surface the first time; one that holds another tag has its new tag noted.
    template <class Make>
    cairo_surface_t* madeUnlessChanging(const Id& id, const Tag& tag, std::size_t bytes,
                                        std::size_t noteBytes, const Make& make) {
        const auto kept = find(id, tag);
        if (kept && *kept) return *kept;
        if (!kept && holds(id)) {
            keep(id, tag, nullptr, noteBytes);
            return nullptr;
        }
        return madeAndKept(id, tag, bytes, make);
    }

    // Takes the surface the id holds out of the budget when `wanted` accepts its tag: the caller then owns
    // it. Null, with nothing changed, otherwise.
    template <class Wanted>
    cairo_surface_t* takeIf(const Id& id, const Wanted& wanted) {
        std::lock_guard lock(mutex_);
        const auto found = index_.find(id);
        if (found == index_.end() || !found->second->surface || !wanted(found->second->tag)) return nullptr;
        cairo_surface_t* surface = referenceKeptSurface(found->second->surface);
        drop(found);
        return surface;
    }

    bool holds(const Id& id) const {
        return locked([&] { return index_.contains(id); });
    }

    void remove(const Id& id) {
        std::lock_guard lock(mutex_);
        forget(id);
    }

    void setBudgetBytes(std::size_t budget) {
        std::lock_guard lock(mutex_);
        budgetBytes_ = budget;
        dropLeastRecentlyUsedOver(budget);
    }

    std::size_t budgetBytes() const {
        return locked([&] { return budgetBytes_; });
    }
    std::size_t bytesUsed() const {
        return locked([&] { return bytesUsed_; });
    }
    std::size_t count() const {
        return locked([&] { return index_.size(); });
    }
    std::uint64_t surfacesMade() const {  // every surface given to keep, kept or not
        return locked([&] { return made_; });
    }

    void clear() {
        std::lock_guard lock(mutex_);
        while (!recency_.empty()) dropLeastRecentlyUsed();
    }

private:
    struct Kept {
        Id id;
        Tag tag;
        cairo_surface_t* surface = nullptr;
        std::size_t bytes = 0;
    };
    using Recency = std::list<Kept>;  // most recently used first
    using Index = std::unordered_map<Id, typename Recency::iterator, Hash>;

    template <class Make>
    cairo_surface_t* madeAndKept(const Id& id, const Tag& tag, std::size_t bytes, const Make& make) {
        cairo_surface_t* made = make();
        if (made) keep(id, tag, referenceKeptSurface(made), bytes);
        return made;
    }

    template <class Read>
    auto locked(const Read& read) const {
        std::lock_guard lock(mutex_);
        return read();
    }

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

    mutable std::mutex mutex_;
    Recency recency_;
    Index index_;
    std::size_t budgetBytes_;
    std::size_t bytesUsed_ = 0;
    std::uint64_t made_ = 0;
};

}  // namespace platform
