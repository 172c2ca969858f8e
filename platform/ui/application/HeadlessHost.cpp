#include "platform/ui/application/HeadlessHost.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/PendingWork.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/application/DesktopInput.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/StyledTextView.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <typeinfo>

namespace platform {

namespace {

constexpr double kFrameStep = 1.0 / 60;
constexpr double kInvisibleAlpha = 0.01;
constexpr double kScrollSearchStep = 0.8;  // of a list's height: a row cut at one edge shows whole next

bool isShown(const View& view) {
    return !view.isHidden() && view.alpha() > kInvisibleAlpha;
}

// The text a view shows of its own: a label's text, a button's title, what is in a text field (its
// placeholder while empty) or a text view; empty for any other view.
std::string shownText(const View& view) {
    if (const auto* label = dynamic_cast<const Label*>(&view)) return label->text();
    if (const auto* button = dynamic_cast<const Button*>(&view)) return button->currentTitle();
    if (const auto* field = dynamic_cast<const TextField*>(&view))
        return field->text().empty() ? field->placeholder() : field->text();
    if (const auto* input = dynamic_cast<const TextInputView*>(&view)) return input->text();
    if (const auto* styled = dynamic_cast<const StyledTextView*>(&view)) return styled->text();
    return {};
}

// "platform::TextField" is "TextField": scripts name classes as the code does.
std::string className(const View& view) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : typeid(view).name();
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

struct ShownView {
    const View* view;
    Rect visible;  // on the screen
};

// Later subviews cover earlier ones and a view covers none of its subviews, so views come back to front.
// A view outside its clipping ancestors or the screen is left out, though its subviews may still show.
// The whole of a view on the screen, whatever clips it.
Rect frameOnScreen(const Window& window, const View& view) {
    const Rect inWindow = view.convertRectToView(view.bounds(), nullptr);
    return {window.convertPointToScreen(inWindow.origin), inWindow.size};
}

void collectShown(const Window& window, const View& view, const Rect& clip, std::vector<ShownView>& shown) {
    if (!isShown(view)) return;
    const Rect onScreen = frameOnScreen(window, view);
    const std::optional<Rect> visible = onScreen.intersection(clip);
    if (visible && !visible->isEmpty()) shown.push_back({&view, *visible});
    if (view.clipsToBounds() && (!visible || visible->isEmpty())) return;
    const Rect inner = view.clipsToBounds() ? *visible : clip;
    for (const auto& subview : view.subviews()) collectShown(window, *subview, inner, shown);
}

std::vector<ShownView> shownViews() {
    WindowStack::shared().layOutWindows();
    std::vector<ShownView> shown;
    for (Window* window : WindowStack::shared().windows())
        collectShown(*window, *window, Screen::mainBounds(), shown);
    return shown;
}

// Scroll views on the screen, front-most first.
std::vector<ScrollView*> shownScrollViews() {
    std::vector<ScrollView*> found;
    const auto shown = shownViews();
    for (auto item = shown.rbegin(); item != shown.rend(); ++item) {
        // The host moves what the user could move; the view is not changed through this pointer otherwise.
        if (auto* scroll = dynamic_cast<ScrollView*>(const_cast<View*>(item->view))) found.push_back(scroll);
    }
    return found;
}

// The front-most shown view showing exactly this text.
std::optional<ShownView> frontMostShowing(std::string_view text) {
    const auto shown = shownViews();
    for (auto item = shown.rbegin(); item != shown.rend(); ++item) {
        if (shownText(*item->view) == text) return *item;
    }
    return std::nullopt;
}

// What of a view shows on the screen; none when nothing does.
std::optional<Rect> shownPart(const View& view) {
    for (const ShownView& item : shownViews()) {
        if (item.view == &view) return item.visible;
    }
    return std::nullopt;
}

ScrollView* enclosingScrollView(const View& view) {
    for (View* up = view.superview(); up; up = up->superview()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(up); scroll && scroll->isScrollEnabled()) return scroll;
    }
    return nullptr;
}

// A text cut off at its list's edge is scrolled to show whole, as a person scrolls a row into view
// before tapping it: a tap on the sliver that shows could land on whatever lies beside the list.
void scrollIntoView(const ShownView& text) {
    const Window* window = text.view->window();
    ScrollView* scroll = enclosingScrollView(*text.view);
    if (!window || !scroll) return;
    const Rect whole = frameOnScreen(*window, *text.view);
    const std::optional<Rect> area = shownPart(*scroll);
    if (whole == text.visible || !area) return;
    double by = 0;
    if (whole.maxY() > area->maxY()) by = whole.maxY() - area->maxY();
    if (whole.minY() - by < area->minY()) by = whole.minY() - area->minY();  // a text taller than the list
    const Point offset = scroll->contentOffset();
    const double last = std::max(0.0, scroll->contentSize().height - scroll->bounds().height());
    scroll->setContentOffset({offset.x, std::clamp(offset.y + by, 0.0, last)});
    WindowStack::shared().layOutWindows();
}

bool anyScrollViewMoving() {
    const auto scrolls = shownScrollViews();
    return std::any_of(scrolls.begin(), scrolls.end(),
                       [](const ScrollView* scroll) { return scroll->isMoving() || scroll->isDragging(); });
}

// Pages a list down a screenful at a time until the text shows; a list that does not hold it goes back
// to where it was.
std::optional<Point> scrollToText(ScrollView& scroll, const std::function<std::optional<Point>()>& find) {
    const Point start = scroll.contentOffset();
    const double last = scroll.contentSize().height - scroll.bounds().height();
    const double step = scroll.bounds().height() * kScrollSearchStep;
    for (double y = start.y; y < last;) {
        y = std::min(y + step, last);
        scroll.setContentOffset({start.x, y});
        WindowStack::shared().layOutWindows();
        if (const auto found = find()) return found;
    }
    if (scroll.contentOffset() != start) scroll.setContentOffset(start);
    return std::nullopt;
}

// The front-most list that holds the text beyond its visible part, paged down to it.
bool pageToText(const std::function<std::optional<Point>()>& find) {
    for (ScrollView* scroll : shownScrollViews()) {
        if (scroll->isScrollEnabled() && scrollToText(*scroll, find)) return true;
    }
    return false;
}

}  // namespace

HeadlessHost::HeadlessHost(std::shared_ptr<Window> root) : root_(std::move(root)) {
    if (root_) root_->makeKeyAndVisible();
}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::tap(Point point) {
    WindowStack::shared().layOutWindows();
    return driver_.tap(point);
}

bool HeadlessHost::doubleTap(Point point) {
    WindowStack::shared().layOutWindows();
    return driver_.doubleTap(point);
}

bool HeadlessHost::doubleClick(Point point) {
    bool taken = true;
    for (int click = 0; click < 2; ++click) {
        WindowStack::shared().layOutWindows();  // as the desktop host does before each press
        taken = driver_.click(point) && taken;
    }
    return taken;
}

bool HeadlessHost::longPress(Point point, double seconds) {
    WindowStack::shared().layOutWindows();
    return driver_.longPress(point, seconds);
}

bool HeadlessHost::press(Point point) {
    WindowStack::shared().layOutWindows();
    return driver_.press(point);
}

bool HeadlessHost::release() {
    return driver_.release();
}

bool HeadlessHost::drag(Point from, Point to, double seconds) {
    WindowStack::shared().layOutWindows();
    return driver_.drag(from, to, seconds);
}

bool HeadlessHost::pinch(Point centre, double fromDistance, double toDistance, double seconds) {
    WindowStack::shared().layOutWindows();
    return driver_.pinch(centre, fromDistance, toDistance, seconds);
}

bool HeadlessHost::type(std::string_view text) {
    return Keyboard::shared().typeText(text);
}

bool HeadlessHost::pressBackspace() {
    return Keyboard::shared().pressBackspace();
}

bool HeadlessHost::pressEditingKey(EditingKey key, bool shift) {
    return Keyboard::shared().pressEditingKey(key, shift);
}

bool HeadlessHost::scrollWheel(Point point, Point delta) {
    WindowStack::shared().layOutWindows();
    return scrollWheelAt(point, delta);
}

bool HeadlessHost::zoomWheel(Point point, double steps) {
    WindowStack::shared().layOutWindows();
    return zoomWheelAt(point, steps);
}

bool HeadlessHost::pressEscape() {
    WindowStack::shared().layOutWindows();
    return pressBackKey();
}

bool HeadlessHost::dropFiles(const std::vector<std::filesystem::path>& files) {
    WindowStack::shared().layOutWindows();
    return platform::dropFiles(files);
}

void HeadlessHost::wait(double seconds) {
    if (!drawsFrames_) return step(seconds);
    for (double waited = 0; waited < seconds; waited += kFrameStep)
        step(std::min(kFrameStep, seconds - waited));
}

void HeadlessHost::step(double seconds) {
    RunLoop& loop = RunLoop::main();
    if (drawsFrames_) Animator::shared().resumeIfShown();  // the test may have moved things by hand
    const std::uint64_t activityBefore = loop.activityCount();
    if (loop.isVirtual()) {
        loop.advance(seconds);
    } else {
        loop.runUntil([] { return false; }, seconds);
    }
    if (drawsFrames_) drawFrameIfAnythingRan(activityBefore);
}

// Turning frames on brings the host's picture of the screen up to date, so the frames after it draw
// only what changes from then on.
void HeadlessHost::setDrawsFrames(bool draws) {
    drawsFrames_ = draws;
    if (draws) renderFrame(std::nullopt);
}

void HeadlessHost::drawFrameIfAnythingRan(std::uint64_t activityBefore) {
    if (RunLoop::main().activityCount() == activityBefore) return;
    const auto area = frame_ ? damage_.area() : std::nullopt;
    if (area && area->isEmpty()) return damage_.frameDrawn();  // nothing that shows changed
    renderFrame(area);
    lastFrameArea_ = area;
    ++framesDrawn_;
}

void HeadlessHost::renderFrame(std::optional<Rect> area) {
    WindowStack::shared().layOutWindows();
    damage_.frameDrawn();
    if (!frame_) frame_ = RenderSurface::create(Screen::mainBounds().size, kShotScale);
    if (frame_) Renderer::renderScreen(*frame_, area);
}

bool HeadlessHost::settle() {
    Animator& animator = Animator::shared();
    return waitUntil([&] { return !animator.hasRunningAnimations(); }, kSettleLimit);
}

bool HeadlessHost::finishBackgroundWork() {
    constexpr int kMaxRounds = 100;  // work that hands back more work each time never finishes
    RunLoop& loop = RunLoop::main();
    const auto underWay = [this] { return PendingWork::count() > 0 || (workUnderWay_ && workUnderWay_()); };
    for (int round = 0; round < kMaxRounds; ++round) {
        // Laid out as a frame would lay it out, the screen asks for what it shows (a list's rows and
        // their pictures) before the work is counted.
        WindowStack::shared().layOutWindows();
        const std::uint64_t activityBefore = loop.activityCount();
        // Answers arriving meanwhile are taken in as they come, which may start more work.
        if (!loop.runUntil([&] { return !underWay(); }, kWorkUnderWayLimit)) return false;
        BackgroundQueue::shared().waitUntilIdle();
        const bool ran = loop.runUntilIdle() || loop.activityCount() != activityBefore;
        if (!ran && !underWay()) return true;
        if (drawsFrames_) drawFrameIfAnythingRan(activityBefore);
    }
    return false;
}

bool HeadlessHost::waitUntil(const std::function<bool()>& condition, double seconds) {
    RunLoop& loop = RunLoop::main();
    if (!loop.isVirtual()) return loop.runUntil(condition, seconds);
    for (double waited = 0; !condition(); waited += kFrameStep) {
        if (waited >= seconds) return false;
        step(kFrameStep);
    }
    return true;
}

bool HeadlessHost::shot(const std::filesystem::path& path) const {
    WindowStack::shared().layOutWindows();
    const auto surface = RenderSurface::create(Screen::mainBounds().size, kShotScale);
    if (!surface) return false;
    Renderer::renderScreen(*surface);
    const auto png = surface->pngData();
    if (!png) return false;
    std::error_code ignored;  // a folder that cannot be made fails the write below
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    return writeFileAtomically(path, *png);
}

std::optional<Point> HeadlessHost::findText(std::string_view text) const {
    if (const auto found = frontMostShowing(text)) return found->visible.center();
    return std::nullopt;
}

std::optional<Point> HeadlessHost::reachText(std::string_view text) {
    if (anyScrollViewMoving()) return std::nullopt;
    const auto find = [&] { return findText(text); };
    if (!find() && !pageToText(find)) return std::nullopt;
    scrollIntoView(*frontMostShowing(text));
    return find();
}

std::optional<Point> HeadlessHost::findView(std::string_view name, size_t index) const {
    std::vector<Rect> found;
    for (const ShownView& item : shownViews()) {
        if (className(*item.view) == name) found.push_back(item.visible);
    }
    if (index >= found.size()) return std::nullopt;
    std::stable_sort(found.begin(), found.end(), [](const Rect& a, const Rect& b) {
        return a.origin.y != b.origin.y ? a.origin.y < b.origin.y : a.origin.x < b.origin.x;
    });
    return found[index].center();
}

std::vector<HeadlessHost::ShownText> HeadlessHost::visibleTexts() const {
    std::vector<ShownText> texts;
    for (const ShownView& item : shownViews()) {
        std::string text = shownText(*item.view);
        if (!text.empty()) texts.push_back({std::move(text), item.visible});
    }
    return texts;
}

}  // namespace platform
