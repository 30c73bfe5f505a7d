/*
 * Creates OpenGL 3.3 core contexts behind one interface, either through EGL without a surface or
 * on an SDL window. Each factory makes an object whose constructor does no work that can fail,
 * then calls its Create, which ends by making the context current on the calling thread. When a
 * step fails the factory drops the half-made object, whose destructor frees what exists so far,
 * and returns null. A separate guard object remembers the thread's EGL context and binds it again
 * on destruction.
 */
#include "platform/d8/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstring>

namespace D8 {

namespace {

// The reason is optional: callers may pass null for why.
void Say(std::string* why, const std::string& text) {
    if (why)
        *why = text;
}

// Matches whole words of a space-separated list, so a name that is merely the beginning or end of
// a longer extension does not count. A null list, which EGL returns when a query fails, holds
// nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const size_t length = std::strlen(name);
    // A hit inside a longer word is skipped and the search goes on behind it.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length)
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == 0))
            return true;
    return false;
}

class EGL_HEADLESS : public CONTEXT_GL {
public:
    ~EGL_HEADLESS() override {
        if (display_ != EGL_NO_DISPLAY) {
            // Released first, because EGL puts off destroying a context for as long as it is
            // current.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context_ != EGL_NO_CONTEXT)
                eglDestroyContext(display_, context_);
            // The display stays initialised: EGL counts no references, and
            // other contexts of the program may still use it.
        }
    }

    bool Create(std::string* why) {
        display_ = OpenDisplay();
        if (display_ == EGL_NO_DISPLAY)
            return Say(why, "no EGL display"), false;
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display_, &major, &minor)) {
            // Forgotten again, so that the destructor makes no calls on a display that was never
            // initialised.
            display_ = EGL_NO_DISPLAY;
            return Say(why, "eglInitialize failed"), false;
        }
        // Needed by MakeCurrent, which binds the context with no draw or read surface.
        if (!HasExtension(eglQueryString(display_, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
            return Say(why, "EGL display without surfaceless contexts"), false;
        // The bound API decides what eglCreateContext makes, and EGL starts each thread on OpenGL
        // ES, so this has to precede the creation.
        if (!eglBindAPI(EGL_OPENGL_API))
            return Say(why, "EGL without desktop OpenGL"), false;
        // Surfaceless displays offer pbuffer configs only; the context draws
        // into frame-buffer objects, so any OpenGL config will do.
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig also succeeds when nothing matches, hence the test of count.
        if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count < 1) {
            if (!HasExtension(eglQueryString(display_, EGL_EXTENSIONS), "EGL_KHR_no_config_context"))
                return Say(why, "no EGL config for OpenGL"), false;
            config = nullptr;  // EGL_NO_CONFIG_KHR
        }
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                            3,
                                            EGL_CONTEXT_MINOR_VERSION,
                                            3,
                                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                            EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
        if (context_ == EGL_NO_CONTEXT)
            return Say(why, "no OpenGL 3.3 core context"), false;
        if (!MakeCurrent())
            return Say(why, "eglMakeCurrent failed"), false;
        return true;
    }

    bool MakeCurrent() override {
        return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
    }
    bool IsCurrent() const override { return eglGetCurrentContext() == context_; }
    void Swap() override {}
    bool DrawableSize(int&, int&) override { return false; }
    void SetSwapInterval(int) override {}

private:
    static EGLDisplay OpenDisplay() {
        // Asks for client extensions, which belong to no display. An EGL without them answers
        // null, and the default display is taken.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
                eglGetProcAddress("eglGetPlatformDisplayEXT"));
            if (getPlatformDisplay) {
                EGLDisplay display =
                    getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
                if (display != EGL_NO_DISPLAY)
                    return display;
            }
        }
        return eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

// Borrows the window, which has to outlive this object: the swap, size and make-current calls all
// use it.
class SDL_WINDOW_CONTEXT : public CONTEXT_GL {
public:
    explicit SDL_WINDOW_CONTEXT(SDL_Window* window) : window_(window) {}
    ~SDL_WINDOW_CONTEXT() override {
        if (context_)
            SDL_GL_DeleteContext(context_);
    }

    bool Create(std::string* why) {
        // SDL reads these attributes when it creates the context, so they are set before that.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_)
            return Say(why, SDL_GetError()), false;
        return MakeCurrent();
    }

    bool MakeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
    bool IsCurrent() const override { return SDL_GL_GetCurrentContext() == context_; }
    void Swap() override { SDL_GL_SwapWindow(window_); }
    // A driver without swap control keeps its own pacing.
    void SetSwapInterval(int interval) override { SDL_GL_SetSwapInterval(interval); }
    bool DrawableSize(int& width, int& height) override {
        SDL_GL_GetDrawableSize(window_, &width, &height);
        return true;
    }

private:
    SDL_Window* window_;
    SDL_GLContext context_ = nullptr;
};

}  // namespace

KEEP_CURRENT_CONTEXT::KEEP_CURRENT_CONTEXT()
    : display_(eglGetCurrentDisplay()),
      draw_(eglGetCurrentSurface(EGL_DRAW)),
      read_(eglGetCurrentSurface(EGL_READ)),
      context_(eglGetCurrentContext()) {}

KEEP_CURRENT_CONTEXT::~KEEP_CURRENT_CONTEXT() {
    // Does nothing when no context was current at the start, or when the same one still is.
    if (context_ != EGL_NO_CONTEXT && eglGetCurrentContext() != context_)
        eglMakeCurrent(display_, draw_, read_, context_);
}

std::unique_ptr<CONTEXT_GL> CreateHeadlessContext(std::string* why) {
    auto context = std::make_unique<EGL_HEADLESS>();
    // Returning null destroys the object, and its destructor undoes the steps that succeeded.
    if (!context->Create(why))
        return nullptr;
    return context;
}

std::unique_ptr<CONTEXT_GL> CreateWindowContext(void* sdlWindow, std::string* why) {
    auto context = std::make_unique<SDL_WINDOW_CONTEXT>(static_cast<SDL_Window*>(sdlWindow));
    if (!context->Create(why))
        return nullptr;
    return context;
}

}  // namespace D8
