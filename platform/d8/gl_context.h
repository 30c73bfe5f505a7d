#pragma once

// OpenGL 3.3 core contexts for the GL back-end: headless through EGL (the
// surfaceless platform when offered, else the default display) or on an SDL
// window. Making one current binds its GL functions (GLVND dispatch).

#include <memory>
#include <string>

namespace D8 {

class CONTEXT_GL {
public:
    virtual ~CONTEXT_GL() = default;
    virtual bool MakeCurrent() = 0;
    virtual bool IsCurrent() const = 0;
    // Shows the window's default frame buffer (nothing when headless).
    virtual void Swap() = 0;
    // The window's drawable size; false when headless.
    virtual bool DrawableSize(int& width, int& height) = 0;
    // Paces Swap to the display's refresh (1) or not (0) where the driver
    // offers it; a headless context has no swap and stays unpaced.
    virtual void SetSwapInterval(int interval) = 0;
};

std::unique_ptr<CONTEXT_GL> CreateHeadlessContext(std::string* why);

// The headless context the thread has current when this is made is current
// again when it goes: a context made and dropped meanwhile (a probe of the
// device's limits) leaves the thread with none, and a live device would
// draw nowhere from then on.
class KEEP_CURRENT_CONTEXT {
public:
    KEEP_CURRENT_CONTEXT();
    ~KEEP_CURRENT_CONTEXT();
    KEEP_CURRENT_CONTEXT(const KEEP_CURRENT_CONTEXT&) = delete;
    KEEP_CURRENT_CONTEXT& operator=(const KEEP_CURRENT_CONTEXT&) = delete;

private:
    void* display_;
    void* draw_;
    void* read_;
    void* context_;
};
std::unique_ptr<CONTEXT_GL> CreateWindowContext(void* sdlWindow, std::string* why);

}  // namespace D8
