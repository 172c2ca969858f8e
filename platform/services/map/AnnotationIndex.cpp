#include "platform/services/map/AnnotationIndex.h"

#include "platform/services/map/Annotation.h"
#include "platform/services/map/MercatorProjection.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <utility>

namespace platform {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using TreePoint = bg::model::point<double, 2, bg::cs::cartesian>;
using TreeBox = bg::model::box<TreePoint>;
using TreeValue = std::pair<TreePoint, std::uint32_t>;  // a world point and its entry in the group
using Tree = bgi::rtree<TreeValue, bgi::rstar<16>>;

constexpr int kFinest = AnnotationIndex::kFinestLevel;
constexpr int kBeneath = kFinest + 1;  // under another in the same cell even at the finest level
constexpr int kNowhere = kFinest + 2;  // no point on the world: never shown
// A batch this small joins the one below it while that one is small too, so annotations added one at a
// time do not leave a query thousands of groups to read.
constexpr std::size_t kSmallGroup = 1024;

bool isFinite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

std::uint64_t spreadBits(std::uint32_t value) {
    std::uint64_t x = value;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
    x = (x | (x << 2)) & 0x3333333333333333ull;
    x = (x | (x << 1)) & 0x5555555555555555ull;
    return x;
}

std::uint32_t finestCellAlong(double at, double side) {
    const double cells = std::clamp(at, 0.0, MercatorProjection::kTileSize) / side * std::exp2(kFinest);
    return std::uint32_t(std::min(cells, double(std::numeric_limits<std::uint32_t>::max())));
}

// The point's cell of the finest level with its column and row interleaved bit by bit, so that the cells
// of a coarser level are runs of consecutive codes: the code shifted right two bits a level.
std::uint64_t cellCode(Point world, Size cell) {
    return spreadBits(finestCellAlong(world.x, cell.width)) |
           spreadBits(finestCellAlong(world.y, cell.height)) << 1;
}

std::uint64_t cellAtLevel(std::uint64_t code, int level) {
    return code >> (2 * (kFinest - level));
}

// Cells of at least a point, so the finest level's cells still number within 32 bits across the world.
Size usableCell(Size cell) {
    return {std::max(cell.width, 1.0), std::max(cell.height, 1.0)};
}

TreeBox boxOf(const Rect& world) {
    return {{world.minX(), world.minY()}, {world.maxX(), world.maxY()}};
}

}  // namespace

// One batch of annotations, bottom to top, sorted into the levels of their cells.
class AnnotationIndex::Group {
public:
    Group(std::vector<Entry> entries, Size cell) : entries_(std::move(entries)), levels_(entries_.size()) {
        sortIntoLevels(cell);
        plantTrees();
    }

    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry> takeEntries() && { return std::move(entries_); }

    // Adds to `found` the entries of `level` inside `box`, up to `room` of them; false when more lie there.
    bool collect(int level, const TreeBox& box, std::size_t room, std::vector<std::uint32_t>& found) const {
        const Tree& tree = trees_[std::size_t(level)];
        if (tree.empty()) return true;
        for (auto at = tree.qbegin(bgi::intersects(box)); at != tree.qend(); ++at) {
            if (room-- == 0) return false;
            found.push_back(at->second);
        }
        return true;
    }

private:
    // In the order of their cells' codes, the entries of a cell of any level lie side by side: one pass a
    // level finds the top-most (the last added) of each cell, which takes the level if it has none yet.
    void sortIntoLevels(Size cell) {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> byCell;
        byCell.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const bool placed = isFinite(entries_[i].world);
            levels_[i] = std::uint8_t(placed ? kBeneath : kNowhere);
            if (placed) byCell.emplace_back(cellCode(entries_[i].world, cell), std::uint32_t(i));
        }
        std::ranges::sort(byCell);
        for (int level = 0; level <= kFinest; ++level) {
            for (std::size_t run = 0; run < byCell.size();) {
                const std::uint64_t key = cellAtLevel(byCell[run].first, level);
                std::uint32_t top = byCell[run].second;
                for (++run; run < byCell.size() && cellAtLevel(byCell[run].first, level) == key; ++run)
                    top = std::max(top, byCell[run].second);
                levels_[top] = std::min(levels_[top], std::uint8_t(level));
            }
        }
    }

    void plantTrees() {
        std::array<std::vector<TreeValue>, kBeneath + 1> byLevel;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (levels_[i] == kNowhere) continue;
            const Point world = entries_[i].world;
            byLevel[levels_[i]].emplace_back(TreePoint(world.x, world.y), std::uint32_t(i));
        }
        for (std::size_t level = 0; level < byLevel.size(); ++level) {
            if (!byLevel[level].empty()) trees_[level] = Tree(byLevel[level]);  // packed in one go
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::uint8_t> levels_;
    std::array<Tree, kBeneath + 1> trees_;
};

AnnotationIndex::Batch::Batch() = default;
AnnotationIndex::Batch::Batch(Batch&&) noexcept = default;
AnnotationIndex::Batch& AnnotationIndex::Batch::operator=(Batch&&) noexcept = default;
AnnotationIndex::Batch::~Batch() = default;

AnnotationIndex::AnnotationIndex(Size cell) : cell_(usableCell(cell)) {}

AnnotationIndex::~AnnotationIndex() = default;

AnnotationIndex::Batch AnnotationIndex::prepare(const std::vector<std::shared_ptr<Annotation>>& annotations,
                                                Size cell) {
    std::vector<Entry> entries;
    entries.reserve(annotations.size());
    std::unordered_set<const Annotation*> seen;
    for (const auto& annotation : annotations) {
        if (!annotation || !seen.insert(annotation.get()).second) continue;
        entries.push_back({annotation, MercatorProjection::worldPoint(annotation->coordinate())});
    }
    Batch batch;
    batch.cell_ = usableCell(cell);
    if (!entries.empty()) batch.group_ = std::make_unique<Group>(std::move(entries), batch.cell_);
    return batch;
}

bool AnnotationIndex::add(Batch batch, const Annotation* refused) {
    if (!batch.group_) return false;
    const auto isNew = [&](const Entry& entry) {
        return entry.annotation.get() != refused && !where_.contains(entry.annotation.get());
    };
    const auto& entries = batch.group_->entries();
    if (batch.cell_ != cell_ || !std::ranges::all_of(entries, isNew)) {
        std::vector<Entry> fresh;
        std::ranges::copy_if(entries, std::back_inserter(fresh), isNew);
        if (fresh.empty()) return false;
        batch.group_ = std::make_unique<Group>(std::move(fresh), cell_);
    }
    if (!groups_.empty() && groups_.back()->size() < kSmallGroup && batch.group_->size() < kSmallGroup) {
        std::vector<Entry> joined = std::move(*groups_.back()).takeEntries();
        std::vector<Entry> added = std::move(*batch.group_).takeEntries();
        joined.insert(joined.end(), std::make_move_iterator(added.begin()),
                      std::make_move_iterator(added.end()));
        rebuild(groups_.size() - 1, std::move(joined));
    } else {
        groups_.push_back(nullptr);
        install(groups_.size() - 1, std::move(batch.group_));
    }
    return true;
}

bool AnnotationIndex::remove(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    std::unordered_map<const Group*, std::vector<bool>> gone;
    for (const auto& annotation : annotations) {
        const auto found = annotation ? where_.find(annotation.get()) : where_.end();
        if (found == where_.end()) continue;
        auto& marks = gone[found->second.group];
        marks.resize(found->second.group->size());
        marks[found->second.index] = true;
        where_.erase(found);
    }
    for (std::size_t at = groups_.size(); at-- > 0;) {
        const auto marked = gone.find(groups_[at].get());
        if (marked == gone.end()) continue;
        std::vector<Entry> kept;
        std::vector<Entry> entries = std::move(*groups_[at]).takeEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!marked->second[i]) kept.push_back(std::move(entries[i]));
        }
        rebuild(at, std::move(kept));
    }
    return !gone.empty();
}

// The group at `at` becomes one of these entries, or goes when there are none.
void AnnotationIndex::rebuild(std::size_t at, std::vector<Entry> entries) {
    if (entries.empty()) {
        groups_.erase(groups_.begin() + std::ptrdiff_t(at));
        return;
    }
    install(at, std::make_unique<Group>(std::move(entries), cell_));
}

void AnnotationIndex::install(std::size_t at, std::unique_ptr<Group> group) {
    groups_[at] = std::move(group);
    Group* placed = groups_[at].get();
    // Room for twice what is there, so that the layers of a map, added one after another, move the
    // entries already here to a larger table a few times in all, not at every layer.
    if (const std::size_t needed = where_.size() + placed->size();
        needed > std::size_t(double(where_.bucket_count()) * double(where_.max_load_factor())))
        where_.reserve(2 * needed);
    for (std::size_t i = 0; i < placed->size(); ++i)
        where_[placed->entries()[i].annotation.get()] = Where{placed, i};
}

const AnnotationIndex::Entry* AnnotationIndex::find(const Annotation& annotation) const {
    const auto found = where_.find(&annotation);
    return found == where_.end() ? nullptr : &found->second.group->entries()[found->second.index];
}

std::vector<std::shared_ptr<Annotation>> AnnotationIndex::all() const {
    std::vector<std::shared_ptr<Annotation>> annotations;
    annotations.reserve(size());
    for (const auto& group : groups_) {
        for (const Entry& entry : group->entries()) annotations.push_back(entry.annotation);
    }
    return annotations;
}

void AnnotationIndex::setCell(Size cell) {
    cell_ = usableCell(cell);
    for (std::size_t at = 0; at < groups_.size(); ++at) rebuild(at, std::move(*groups_[at]).takeEntries());
}

std::vector<const AnnotationIndex::Entry*> AnnotationIndex::shown(const Rect& world, double zoom,
                                                                  std::size_t budget) const {
    struct Found {
        std::uint32_t group;
        std::uint32_t index;
        auto operator<=>(const Found&) const = default;
    };
    std::vector<Found> found;
    std::vector<std::uint32_t> scratch;
    const TreeBox box = boxOf(world);
    // Every group's entries of one level, up to `room`; false when more lie there.
    const auto collectLevel = [&](int level, std::size_t room) {
        for (std::uint32_t group = 0; group < groups_.size(); ++group) {
            scratch.clear();
            const bool complete = groups_[group]->collect(level, box, room, scratch);
            for (const std::uint32_t index : scratch) found.push_back({group, index});
            room -= std::min(room, scratch.size());
            if (!complete) return false;
        }
        return true;
    };
    // Cells of the level nearest the zoom, within a factor of 1.41 of the marker's size on screen either
    // way, however many that makes: markers of cells much smaller would mostly lie under one another, and
    // just past a whole zoom four times as many would be drawn. Finer ones while they keep within the
    // budget, down to every annotation.
    const int coarsest = std::clamp(int(std::lround(zoom)), 0, kFinest);
    for (int level = 0; level <= coarsest; ++level)
        collectLevel(level, std::numeric_limits<std::size_t>::max());
    int level = coarsest;
    while (level < kBeneath && found.size() <= budget) {
        const std::size_t before = found.size();
        if (!collectLevel(level + 1, budget - found.size())) {
            found.resize(before);
            break;
        }
        ++level;
    }
    std::ranges::sort(found);
    if (level < kBeneath) {
        // Each group holds one entry a cell at this level; where groups meet in a cell, the upper shows.
        std::unordered_map<std::uint64_t, std::uint32_t> topGroup;
        topGroup.reserve(found.size());
        std::vector<Found> kept;
        kept.reserve(found.size());
        for (auto at = found.rbegin(); at != found.rend(); ++at) {
            const Entry& entry = groups_[at->group]->entries()[at->index];
            const auto cell = cellAtLevel(cellCode(entry.world, cell_), level);
            if (topGroup.try_emplace(cell, at->group).second) kept.push_back(*at);
        }
        std::ranges::reverse(kept);
        found = std::move(kept);
    }
    std::vector<const Entry*> entries;
    entries.reserve(found.size());
    for (const Found& one : found) entries.push_back(&groups_[one.group]->entries()[one.index]);
    return entries;
}

}  // namespace platform
