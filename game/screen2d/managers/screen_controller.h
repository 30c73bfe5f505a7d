#pragma once

// The screen controller: one window of the game's own may stand over the
// game picture (the help). The current screen processor copies its picture
// into each finished frame; while it is shown the game holds back its own
// input. Processors are made by class name in the "SCREEN_PROCESSOR" family:
// "LOCK_PROCESSOR" for the locking screen manager, "NO_LOCK_PROCESSOR" for
// the render screen manager. Window thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/texture_format.h"
#include "screen2d/managers/factory_registry.h"
#include "screen2d/managers/on_screen_window.h"

struct SCREEN_INFO;

namespace SCREEN_CONTROLLER {

struct SCREEN_PROCESSOR_CONTEXT {
    virtual ~SCREEN_PROCESSOR_CONTEXT() = default;
};
struct NO_LOCK_SCREEN_PROCESSOR_CONTEXT : SCREEN_PROCESSOR_CONTEXT {};
// The locked frame buffer.
struct LOCK_SCREEN_PROCESSOR_CONTEXT : SCREEN_PROCESSOR_CONTEXT {
    ITF format = 0;
    std::uint8_t* first = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

class SCREEN_PROCESSOR : public W3::FACTORY::OBJECT {
public:
    static constexpr const char* kFamily = "SCREEN_PROCESSOR";
    virtual const char* GetName() const = 0;
    virtual void Process(const SCREEN_PROCESSOR_CONTEXT& context) = 0;
};

// The method names of Init.
inline constexpr const char* kLock = "Lock";
inline constexpr const char* kNoLock = "NoLock";

// The on-screen window. Attaching a live window closes the one before;
// a null or dead one changes nothing.
void AttachScreenWindow(std::shared_ptr<ON_SCREEN_WINDOW> window);
// Forgets the window when it is the current one, closing it when asked.
void DetachScreenWindow(const ON_SCREEN_WINDOW* window, bool close);
void CloseScreenWindow();
// Forgets a window that is no longer alive.
void DropDeadScreenWindow();
ON_SCREEN_WINDOW* GetScreenWindow();
bool IsScreenWindowVisible();
// Visible and the controller enabled: the game leaves its input alone.
bool IsScreenWindowShown();
// (0, 0, 0, 0) without a live window.
ON_SCREEN_RECT GetScreenWindowRect();
// Paints the window into the section (after dropping a dead one when asked);
// false without a visible window.
bool PaintScreenWindow(BITMAP_SECTION& section, bool dropDead);
// Whether the point (main window client pixels) is over the on-screen window.
bool IsPointOverChildWindow(int x, int y);
bool IsEnabled();
void SetEnabled(int value);

// Makes the processor for "Lock" or "NoLock" (exact); any other name makes none.
void Init(const char* method);
void Release();
SCREEN_PROCESSOR* GetProcessor();
// Runs the processor; nothing without one.
void ProcessNoLock();
void ProcessLock(const LOCK_SCREEN_PROCESSOR_CONTEXT& frame);
// The locking screen manager's frame buffer after its flush.
void ProcessLockedScreen(const SCREEN_INFO& info);
// Whether a word after the program name is "-DisableLockAccess" (any case).
// Read from the command line each time, so a changed command line counts.
bool IsLockAccessDisabled();
bool IsLockAccessDisabledIn(const std::vector<std::string>& arguments);

// Opens a help file's topic as a window at the rectangle; empty until the
// help viewer exists (the console's "sc_create" then opens nothing).
using HELP_WINDOW_MAKER = std::function<std::shared_ptr<ON_SCREEN_WINDOW>(const char* file, const char* topic,
                                                                          const ON_SCREEN_RECT& rect)>;
HELP_WINDOW_MAKER& HelpWindowMaker();

// The smallest power of two not below n (n itself for 0, 2 below 1).
int NextPowerOfTwo(int n);

}  // namespace SCREEN_CONTROLLER
