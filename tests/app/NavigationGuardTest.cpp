#include "app/AppShell.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/QuietNetwork.h"
#include "ui/CommonView.h"
#include "ui/GlobalNaviAction.h"

#include <memory>

using namespace platform;

namespace {

// The real shell: a push or present holds further navigation for half a second after the last one.
class NavigationGuardTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
        installAppShell();
        host = std::make_unique<HeadlessHost>(GlobalObjEty::sharedWin());
        navigation = GlobalObjEty::sharedNaviController();
    }
    void TearDown() override {
        // The home page's own requests are answered before the next test counts requests.
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        GlobalObjEty::setShellBuilders({});
        host.reset();
        AppTest::TearDown();
    }

    static void push() { GlobalNaviAction::PushComView(std::make_shared<CommonView>()); }
    // Moves the virtual clock on to `time` seconds after the test began.
    void at(double time) { RunLoop::main().advance(time - (RunLoop::main().now() - start)); }
    size_t depth() const { return navigation->viewControllers().size(); }

    std::unique_ptr<HeadlessHost> host;
    std::shared_ptr<NavigationController> navigation;
    double start = RunLoop::main().now();
};

}  // namespace

TEST_F(NavigationGuardTest, APushWithinHalfASecondOfTheLastIsDropped) {
    start = RunLoop::main().now();
    push();  // A at 0
    EXPECT_EQ(depth(), 2u);
    at(0.3);
    push();  // B
    EXPECT_EQ(depth(), 2u);
    at(0.8);
    push();  // C: half a second after A
    EXPECT_EQ(depth(), 3u);
}

TEST_F(NavigationGuardTest, BackGoesThroughButPopToRootWaits) {
    start = RunLoop::main().now();
    push();
    push();
    EXPECT_EQ(depth(), 2u);  // the second push came in the same instant
    at(0.6);
    push();
    EXPECT_EQ(depth(), 3u);
    at(0.7);
    GlobalNaviAction::PopViewController();  // 0.1 s after the push
    EXPECT_EQ(depth(), 2u);
    at(0.8);
    GlobalNaviAction::PopViewControllerToRoot();  // 0.2 s after the push
    EXPECT_EQ(depth(), 2u);
    at(1.2);
    GlobalNaviAction::PopViewControllerToRoot();
    EXPECT_EQ(depth(), 1u);
}

TEST_F(NavigationGuardTest, ABurstOfPushesPerformsOnlyTheFirstAndHoldsUntilHalfASecondAfterIt) {
    start = RunLoop::main().now();
    for (double time : {0.0, 0.1, 0.2, 0.3, 0.4}) {
        at(time);
        push();
    }
    EXPECT_EQ(depth(), 2u);
    at(0.49);
    push();
    EXPECT_EQ(depth(), 2u);
    at(0.51);
    push();
    EXPECT_EQ(depth(), 3u);
}

TEST_F(NavigationGuardTest, APresentHoldsNavigationToo) {
    start = RunLoop::main().now();
    GlobalNaviAction::PresentComView(std::make_shared<CommonView>());
    EXPECT_NE(navigation->presentedViewController(), nullptr);
    push();
    EXPECT_EQ(depth(), 1u);
}
