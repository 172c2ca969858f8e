#include "platform/core/PendingWork.h"
#include "platform/services/web/WebView.h"
#include "platform/services/web/WebViewDelegate.h"
#include "platform/services/web/process/PageProcess.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class LoadLog : public WebViewDelegate {
public:
    void webViewDidStartLoad(WebView&) override { events.push_back("started"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finished"); }
    void webViewDidFailLoadWithError(WebView&, const std::string& error) override { events.push_back(error); }
    bool ended() const { return !events.empty() && events.back() != "started"; }

    std::vector<std::string> events;
};

// The states of this program's children ('S' sleeping, 'Z' a zombie, ...), from the system's count.
std::vector<char> childStates() {
    std::vector<char> states;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return states;
    while (const dirent* task = readdir(tasks)) {
        std::ifstream children(std::string("/proc/self/task/") + task->d_name + "/children");
        for (pid_t child = 0; children >> child;) {
            std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
            std::string pid, name;
            char state = '?';
            if (stat >> pid >> name >> state) states.push_back(state);
        }
    }
    closedir(tasks);
    return states;
}

// Descriptors open in this program, network connections aside: the transport's idle connections, left by
// the tests before, close on their own time.
int openDescriptors() {
    int count = 0;
    DIR* folder = opendir("/proc/self/fd");
    while (const dirent* entry = folder ? readdir(folder) : nullptr) {
        int domain = 0;
        socklen_t length = sizeof domain;
        const bool network =
            getsockopt(std::atoi(entry->d_name), SOL_SOCKET, SO_DOMAIN, &domain, &length) == 0 &&
            (domain == AF_INET || domain == AF_INET6);
        if (!network) ++count;
    }
    if (folder) closedir(folder);
    return count;
}

class PageProcessTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>(Rect::make(0, 0, 320, 568));
        webView = std::make_shared<WebView>(Rect::make(0, 0, 320, 568));
        webView->setDelegate(&log);
        window->addSubview(webView);
    }
    void TearDown() override {
        unsetenv("FAKE_PAGE_FAULT");
        PageProcess::setProgram({});
        webView.reset();
        window.reset();
        AppTest::TearDown();
    }

    // Loads the page and waits for its end and for its process to be gone; the load's messages.
    std::vector<std::string> load(const std::string& html) {
        log = {};
        webView->loadHTMLString(html);
        EXPECT_TRUE(waitForMain([&] { return log.ended(); }));
        EXPECT_TRUE(waitForMain([] { return PendingWork::count() == 0; }));
        return log.events;
    }

    LoadLog log;
    std::shared_ptr<Window> window;
    std::shared_ptr<WebView> webView;
};

using Events = std::vector<std::string>;

}  // namespace

// However the process misbehaves, the page is not shown, the app goes on and the process is gone whole:
// reaped, its descriptors closed.
TEST_F(PageProcessTest, AProcessThatMisbehavesIsEndedAndThePageIsNotShown) {
    const Events notShown{"started", WebView::kNotShownError};
    int descriptorsAfterFirst = -1;
    for (const char* fault : {"crash", "hang", "allocate", "garbage", "wrong", "long"}) {
        setenv("FAKE_PAGE_FAULT", fault, 1);
        PageProcess::setProgram(FAKE_PAGE_PROCESS);  // the warm process started with the last fault goes
        EXPECT_EQ(load("<p>一页</p>"), notShown) << fault;
        EXPECT_FALSE(webView->hasPage()) << fault;
        for (char state : childStates()) EXPECT_NE(state, 'Z') << fault;
        if (descriptorsAfterFirst < 0) descriptorsAfterFirst = openDescriptors();
        EXPECT_EQ(openDescriptors(), descriptorsAfterFirst) << fault;
    }
    PageProcess::setProgram({});
    EXPECT_EQ(load("<title>之后</title><p>一页</p>"), (Events{"started", "finished"}));
    EXPECT_EQ(webView->title(), "之后");
}

// The spare process for the next page starts once the page's first screen is drawn: started beside the
// page, its start-up would take the processor the page is read with.
TEST_F(PageProcessTest, TheSpareStartsOnceThePageIsShown) {
    PageProcess::setProgram({});  // no spare
    ASSERT_TRUE(waitForMain([] { return PendingWork::count() == 0; }));
    webView->loadHTMLString("<p>一页</p>");
    EXPECT_EQ(childStates().size(), 1u) << "the page's own process only";
    ASSERT_TRUE(waitForMain([&] { return log.ended() && PendingWork::count() == 0; }));
    EXPECT_EQ(childStates().size(), 2u) << "the page's process and the spare";
}

// A page whose shown process fails later goes, and the view says so; a load of another page goes on.
TEST_F(PageProcessTest, AShownPageWhoseProcessDiesIsNoLongerShown) {
    ASSERT_EQ(load("<p>一页</p>"), (Events{"started", "finished"}));
    setenv("FAKE_PAGE_FAULT", "hang", 1);
    PageProcess::setProgram(FAKE_PAGE_PROCESS);
    EXPECT_EQ(load("<p>另一页</p>"), (Events{"started", WebView::kNotShownError}));
    EXPECT_TRUE(webView->hasPage()) << "the page shown stays";
}

// One selector of twenty thousand compounds took litehtml past 7 GB: within the process's bounds the page
// is shown or said not to be, and the app goes on.
TEST_F(PageProcessTest, APageOfOneHugeSelectorEndsWithinTheBounds) {
    std::string selector;
    for (int compound = 0; compound < 20000; ++compound) selector += "b ";
    const Events ended = load("<style>" + selector + "p { color: red }</style><p>字</p>");
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_TRUE(ended[1] == "finished" || ended[1] == WebView::kNotShownError) << ended[1];
    EXPECT_EQ(load("<p>之后</p>"), (Events{"started", "finished"}));
}
