#pragma once
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Annotation;

// The map's annotations in the order they were added, a later one drawn above an earlier one, each with
// its world point, kept in R-trees by where they lie. It answers which of them to show in a part of the
// world at a zoom: every one while no more than a budget lie there; past it, of each cell of a marker's
// size on screen only the top-most, as a person sees a heap of markers by the one on top. So what a
// frame shows is bounded by the screen, however many points the map holds.
//
// Annotations come in batches (a layer at a time); each batch keeps R-trees of its own, one for each
// level of cells: level l cuts the world into cells of the marker's size at zoom l, and an annotation
// lies in the tree of the coarsest level where it is the top-most of its cell. Cells of one level split
// evenly into those of the next, so the top-most annotations of a finer level are those of a coarser
// one and more: a query reads the trees of the levels it needs and no others.
class AnnotationIndex {
    class Group;

public:
    struct Entry {
        std::shared_ptr<Annotation> annotation;
        Point world;  // where its coordinate lay when it was added
    };
    // Annotations sorted into their cells and trees ahead of adding, on any thread, so that a batch of
    // many thousands costs the main thread little.
    class Batch {
    public:
        Batch();
        Batch(Batch&&) noexcept;
        Batch& operator=(Batch&&) noexcept;
        ~Batch();

    private:
        friend class AnnotationIndex;
        std::unique_ptr<Group> group_;
        Size cell_;
    };
    // Cells of the finest level are the marker's size at this zoom, the deepest a map goes.
    static constexpr int kFinestLevel = 24;

    explicit AnnotationIndex(Size cell);
    ~AnnotationIndex();
    AnnotationIndex(const AnnotationIndex&) = delete;
    AnnotationIndex& operator=(const AnnotationIndex&) = delete;

    // Nulls and repeats are passed over. Any thread: it reads the annotations' coordinates only.
    static Batch prepare(const std::vector<std::shared_ptr<Annotation>>& annotations, Size cell);
    // Adds those not here yet, except `refused`, above all others, in their order; false when none was
    // new. A batch prepared for another cell is sorted again.
    bool add(Batch batch, const Annotation* refused = nullptr);
    // False when none of them was here.
    bool remove(const std::vector<std::shared_ptr<Annotation>>& annotations);

    std::size_t size() const { return where_.size(); }
    const Entry* find(const Annotation& annotation) const;
    std::vector<std::shared_ptr<Annotation>> all() const;  // bottom to top

    // The marker's size in points; a new one sorts every annotation into its cells again.
    Size cell() const { return cell_; }
    void setCell(Size cell);

    // The annotations whose points lie in `world` (world points) to show at `zoom`, bottom to top: all of
    // them while at most `budget` lie there; otherwise the top-most of each cell of the finest level
    // that keeps within the budget, and never of a level coarser than the one nearest the zoom (whose
    // cells are within a factor of 1.41 of the marker's size on screen). Valid until the index changes.
    std::vector<const Entry*> shown(const Rect& world, double zoom, std::size_t budget) const;

private:
    struct Where {
        Group* group;
        std::size_t index;
    };

    void install(std::size_t at, std::unique_ptr<Group> group);
    void rebuild(std::size_t at, std::vector<Entry> entries);

    Size cell_;
    std::vector<std::unique_ptr<Group>> groups_;  // bottom to top
    std::unordered_map<const Annotation*, Where> where_;
};

}  // namespace platform
