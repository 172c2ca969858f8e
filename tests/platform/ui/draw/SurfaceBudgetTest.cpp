/*
 * Checks the bookkeeping of a keeper of cairo surfaces that files them under an id and a tag and
 * drops the oldest when over a byte budget. The tests hold a reference of their own to each
 * surface, so its reference count shows whether the budget still holds one.
 */
#include "platform/ui/draw/SurfaceBudget.h"

#include <cairo/cairo.h>  // the kept surfaces are cairo surfaces

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

namespace {

// A surface the test holds a reference to, so it can see whether the budget still holds its own.
struct HeldSurface {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    ~HeldSurface() { cairo_surface_destroy(surface); }
    // The added reference goes to the budget, which has to release it; the test's own is dropped
    // by the destructor.
    cairo_surface_t* givenAway() const { return cairo_surface_reference(surface); }
    bool keptElsewhere() const { return cairo_surface_get_reference_count(surface) > 1; }
};

}  // namespace

TEST(SurfaceBudget, FindsASurfaceOnlyForTheTagItWasMadeFor) {
    SurfaceBudget<int, int> budget(1000);
    HeldSurface made;
    budget.keep(1, 7, made.givenAway(), 100);
    // A null surface can be kept as well: find then gives a value that holds null, unlike the
    // empty result for an unknown id or tag.
    budget.keep(2, 7, nullptr, 10);  // the tag alone

    struct Case {
        int id;
        int tag;
        bool found;
        cairo_surface_t* surface;
    };
    for (const Case& c : {Case{1, 7, true, made.surface}, Case{1, 8, false, nullptr},
                          Case{2, 7, true, nullptr}, Case{3, 7, false, nullptr}}) {
        const auto found = budget.find(c.id, c.tag);
        EXPECT_EQ(found.has_value(), c.found) << c.id << " " << c.tag;
        if (!found) continue;
        EXPECT_EQ(*found, c.surface) << c.id << " " << c.tag;
        // find hands out a reference for the caller to drop. Cairo ignores a null here.
        cairo_surface_destroy(*found);
    }
    EXPECT_EQ(budget.surfacesMade(), 1u);
}

TEST(SurfaceBudget, ClearReleasesEverySurfaceTheEmptyOnesToo) {
    SurfaceBudget<int> budget(1000);
    HeldSurface sized, empty;
    budget.keep(1, {}, sized.givenAway(), 100);
    // An entry of 0 bytes leaves no trace in bytesUsed, so only the reference count can show that
    // it was released.
    budget.keep(2, {}, empty.givenAway(), 0);
    budget.clear();
    EXPECT_EQ(budget.count(), 0u);
    EXPECT_EQ(budget.bytesUsed(), 0u);
    EXPECT_FALSE(sized.keptElsewhere());
    EXPECT_FALSE(empty.keptElsewhere());
}

TEST(SurfaceBudget, AnIdNoFindCouldReachIsNotKeptAndLeavesTheRestSound) {
    SurfaceBudget<double> budget(1000);
    HeldSurface lost, kept;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is not equal even to itself, so no lookup could match the entry again. Both references
    // must be given back at once.
    budget.keep(nan, {}, lost.givenAway(), 400);
    budget.keep(nan, {}, lost.givenAway(), 400);
    EXPECT_FALSE(lost.keptElsewhere());
    EXPECT_EQ(budget.count(), 0u);

    budget.keep(1, {}, kept.givenAway(), 400);
    budget.keep(2, {}, kept.givenAway(), 400);
    // Three times 400 is 1200, over 1000; dropping one leaves 800. Bytes left behind by the NaN
    // entries would upset these sums.
    budget.keep(3, {}, kept.givenAway(), 400);  // over the budget: the surface under 1 goes
    EXPECT_EQ(budget.count(), 2u);
    EXPECT_EQ(budget.bytesUsed(), 800u);
    EXPECT_FALSE(budget.find(1));
}
