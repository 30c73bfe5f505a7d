/*
 * Keeps the one on-screen window, the current processor and the enabled switch in a single state
 * that the free functions share. Init makes a processor from a method name, and ProcessNoLock or
 * ProcessLock hands it the context of a frame. The no-lock processor then calls back here to learn
 * whether the window is shown, where it lies and to have it painted. Without a processor the two
 * Process calls do nothing.
 */
#include "screen2d/managers/screen_controller.h"

#include <strings.h>

#include "core/base/command_line.h"
#include "core/runtime/wakeup.h"
#include "screen2d/managers/screen_manager.h"

namespace SCREEN_CONTROLLER {

namespace {

struct STATE {
    std::shared_ptr<ON_SCREEN_WINDOW> window;
    std::unique_ptr<SCREEN_PROCESSOR> processor;
    bool enabled = false;
};

STATE& State() {
    // Built on first use, so objects constructed at program start can call in here whatever their
    // order.
    static STATE state;
    return state;
}

bool IsLive(const ON_SCREEN_WINDOW* window) {
    return window != nullptr && window->IsAlive();
}

}  // namespace

void ProcessLockedScreen(const SCREEN_INFO& info) {
    LOCK_SCREEN_PROCESSOR_CONTEXT frame;
    // A pixelShift of 2 means 32 bits a pixel (32 >> 4). Otherwise the green mask decides: 0x3E0
    // is five bits of green, and any other mask takes the last format.
    frame.format = info.pixelShift == 2 ? 0x08283848u : info.greenMask == 0x3E0 ? 0x01253545u : 0x00253645u;
    frame.first = info.address;
    frame.width = info.width;
    frame.height = info.height;
    frame.pitch = info.pitch;
    ProcessLock(frame);
}

namespace {

// The processor goes at the program's end.
struct PROCESSOR_RELEASER {
    PROCESSOR_RELEASER() = default;
    ~PROCESSOR_RELEASER() { Release(); }
    PROCESSOR_RELEASER(const PROCESSOR_RELEASER&) = delete;
    PROCESSOR_RELEASER& operator=(const PROCESSOR_RELEASER&) = delete;
};

WAKEUP<PROCESSOR_RELEASER, 0> processorReleaser;

}  // namespace

void AttachScreenWindow(std::shared_ptr<ON_SCREEN_WINDOW> window) {
    if (!IsLive(window.get()))
        return;
    CloseScreenWindow();
    State().window = std::move(window);
}

void DetachScreenWindow(const ON_SCREEN_WINDOW* window, bool close) {
    STATE& state = State();
    if (window == nullptr || window != state.window.get())
        return;
    // The window leaves the state before Close is called, so a Close that detaches the same window
    // again finds no match and returns. The local pointer keeps the object alive until the end of
    // this function.
    const std::shared_ptr<ON_SCREEN_WINDOW> old = std::move(state.window);
    state.window.reset();
    if (close && old->IsAlive())
        old->Close();
}

void CloseScreenWindow() {
    DetachScreenWindow(State().window.get(), true);
}

void DropDeadScreenWindow() {
    if (State().window && !State().window->IsAlive())
        DetachScreenWindow(State().window.get(), true);
}

ON_SCREEN_WINDOW* GetScreenWindow() {
    return State().window.get();
}

bool IsScreenWindowVisible() {
    return IsLive(GetScreenWindow()) && GetScreenWindow()->IsVisible();
}

bool IsScreenWindowShown() {
    return State().enabled && IsScreenWindowVisible();
}

ON_SCREEN_RECT GetScreenWindowRect() {
    return IsLive(GetScreenWindow()) ? GetScreenWindow()->GetRect() : ON_SCREEN_RECT();
}

bool PaintScreenWindow(BITMAP_SECTION& section, bool dropDead) {
    if (dropDead)
        DropDeadScreenWindow();
    // Looks at visibility only, not at the enabled switch; callers that care about the switch ask
    // IsScreenWindowShown first.
    if (!IsScreenWindowVisible())
        return false;
    return GetScreenWindow()->Paint(section);
}

bool IsPointOverChildWindow(int x, int y) {
    return IsLive(GetScreenWindow()) && GetScreenWindow()->ContainsPoint(x, y);
}

bool IsEnabled() {
    return State().enabled;
}
void SetEnabled(int value) {
    State().enabled = value != 0;
}

void Init(const char* method) {
    // The old processor goes before the name is looked at, so an unknown or null name leaves none
    // at all.
    Release();
    const std::string name(method ? method : "");
    const char* className = name == kLock     ? "LOCK_PROCESSOR"
                            : name == kNoLock ? "NO_LOCK_PROCESSOR"
                                              : nullptr;
    if (className != nullptr)
        State().processor.reset(
            W3::FACTORY::CreateAs<SCREEN_PROCESSOR>(SCREEN_PROCESSOR::kFamily, className));
}

void Release() {
    State().processor.reset();
}

SCREEN_PROCESSOR* GetProcessor() {
    return State().processor.get();
}

void ProcessNoLock() {
    if (SCREEN_PROCESSOR* processor = GetProcessor())
        processor->Process(NO_LOCK_SCREEN_PROCESSOR_CONTEXT());
}

void ProcessLock(const LOCK_SCREEN_PROCESSOR_CONTEXT& frame) {
    if (SCREEN_PROCESSOR* processor = GetProcessor())
        processor->Process(frame);
}

bool IsLockAccessDisabledIn(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (strcasecmp(arguments[i].c_str(), "-DisableLockAccess") == 0)
            return true;
    return false;
}

bool IsLockAccessDisabled() {
    return IsLockAccessDisabledIn(
        std::vector<std::string>(CORE::GetArgv(), CORE::GetArgv() + CORE::GetArgc()));
}

HELP_WINDOW_MAKER& HelpWindowMaker() {
    static HELP_WINDOW_MAKER maker;
    return maker;
}

int NextPowerOfTwo(int n) {
    // n & (n - 1) clears the lowest set bit, which leaves zero only for a power of two: 512 & 511
    // is 0, 400 & 399 is 384.
    if (n == 0 || (n > 0 && (n & (n - 1)) == 0))
        return n;
    if (n < 1)
        return 2;
    // Doubling stops at 1 << 30, so the int cannot overflow. 400 ends at 512, while an n above 1
    // << 30 has no larger power in range and is returned as it is.
    int power = 1;
    while (power < n && power <= (1 << 29)) power <<= 1;
    return power < n ? n : power;
}

}  // namespace SCREEN_CONTROLLER
