/*
 * Loads view trees from builders registered by name and checks what comes out. A load runs the
 * builder, which hands over top-level views and named outlets, and only then wakes the finished
 * trees. Views that log their waking show the order and how complete each tree was. A layout
 * without any view loads as nothing.
 */
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "tests/support/AppTestFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Notes its name in a shared log when woken, and how many subviews it had by then.
class AwakeLog : public View {
public:
    AwakeLog(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void awakeFromNib() override { log_.push_back(name_ + "/" + std::to_string(subviews().size())); }

protected:
    std::string name_;
    // Protected, because a subclass further down passes the log on to a view it adds.
    std::vector<std::string>& log_;
};

class NibTest : public testsupport::AppTest {
protected:
    std::shared_ptr<AwakeLog> logged(const std::string& name) {
        return std::make_shared<AwakeLog>(name, log);
    }

    // Belongs to one test, so names registered in one are unknown in the next.
    NibRegistry registry;
    std::vector<std::string> log;
};

TEST_F(NibTest, LoadsTheFirstTopLevelViewWithItsOutletsAndWakesTheTreesInOrder) {
    registry.registerNib("CellView", [this](NibObjects& nib) {
        auto root = logged("root");
        // Joins no tree: after the builder returns it is reached through its outlet alone.
        auto title = std::make_shared<Label>();
        auto row = logged("row");
        row->addSubview(logged("icon"));
        root->addSubview(row);
        root->addSubview(logged("tail"));
        nib.addTopLevelObject(root);
        nib.addTopLevelObject(logged("second"));
        // Outlets are bound as the builder goes: waking happens only after every view exists.
        EXPECT_TRUE(log.empty());
        nib.setOutlet("titleLabel", title);
        nib.setOutlet("row", row);
    });
    const auto nib = registry.loadNibNamed("CellView");
    ASSERT_TRUE(nib);
    ASSERT_TRUE(nib->firstObject());
    EXPECT_EQ(nib->topLevelObjects().size(), 2u);
    // A parent wakes before its children, siblings wake in the order they were added, and the
    // first top-level tree comes before the second. "root/2" counts row and tail, so the root was
    // complete when woken.
    EXPECT_EQ(log, (std::vector<std::string>{"root/2", "row/1", "icon/0", "tail/0", "second/0"}));
    EXPECT_TRUE(nib->outlet<Label>("titleLabel"));
    // The outlet is the very view in the tree, not a copy.
    EXPECT_EQ(nib->outlet("row").get(), nib->firstObject()->subviews().front().get());
    EXPECT_FALSE(nib->outlet<Label>("row")) << "an outlet of another type is absent, not a bad cast";
    EXPECT_FALSE(nib->outlet("missing"));

    log.clear();
    const auto again = registry.loadNibNamed("CellView");
    ASSERT_TRUE(again);
    EXPECT_NE(again->firstObject(), nib->firstObject()) << "every load builds new views";
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(NibTest, UnknownOrEmptyLayoutsLoadNothing) {
    // This builder can be registered and run, but a null object does not count as a view, so the
    // load still gives nothing.
    registry.registerNib("Empty", [](NibObjects& nib) { nib.addTopLevelObject(nullptr); });
    // A null builder is not kept at all, so hasNib() denies it below.
    registry.registerNib("NoBuilder", nullptr);
    for (const char* name : {"Unknown", "Empty", "NoBuilder", ""}) {
        EXPECT_FALSE(registry.loadNibNamed(name)) << name;
    }
    EXPECT_TRUE(registry.hasNib("Empty"));
    EXPECT_FALSE(registry.hasNib("NoBuilder"));
}

TEST_F(NibTest, ViewsAddedWhileWakingAreNotWokenAgain) {
    class Growing : public AwakeLog {
    public:
        using AwakeLog::AwakeLog;
        void awakeFromNib() override {
            AwakeLog::awakeFromNib();
            // Were the new view included in the same round of waking, a "late/0" entry would
            // follow.
            addSubview(std::make_shared<AwakeLog>("late", log_));
        }
    };
    registry.registerNib("Growing", [this](NibObjects& nib) {
        auto root = std::make_shared<Growing>("root", log);
        root->addSubview(logged("child"));
        nib.addTopLevelObject(root);
    });
    const auto nib = registry.loadNibNamed("Growing");
    ASSERT_TRUE(nib);
    EXPECT_EQ(log, (std::vector<std::string>{"root/1", "child/0"}));
    // The late view did join the tree; it was just not woken.
    EXPECT_EQ(nib->firstObject()->subviews().size(), 2u);
}

TEST_F(NibTest, TheSharedRegistryKeepsLayoutsUnderTheirClassNames) {
    // The shared registry outlives this test, so the name is one that no other test here uses.
    NibRegistry::shared().registerNib("NibTestSharedView", [](NibObjects& nib) {
        nib.addTopLevelObject(std::make_shared<View>(Rect::make(0, 0, 320, 44)));
    });
    const auto nib = NibRegistry::shared().loadNibNamed("NibTestSharedView");
    ASSERT_TRUE(nib);
    EXPECT_EQ(nib->firstObject()->frame(), Rect::make(0, 0, 320, 44));
}

}  // namespace
