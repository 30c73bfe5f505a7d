#include "platform/display/message_box.h"

#include <SDL.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/system/process.h"
#include "platform/system/stop_signals.h"

namespace platform {

namespace {

MESSAGE_BOX_RESPONDER& Responder() {
    static MESSAGE_BOX_RESPONDER responder;
    return responder;
}

// The box's thread and its answer.
struct BOX_WAIT {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    long thread = 0;
    MESSAGE_BOX_ANSWER answer = MESSAGE_BOX_ANSWER::Ok;
};

// Ends the processes the box's thread started (the window system's box runs
// in one on some systems).
void EndChildrenOf(long thread) {
    std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
    for (long child = 0; children >> child;)
        if (child > 0)
            ::kill(static_cast<pid_t>(child), SIGTERM);
}

// Shows the box on a thread of its own and waits for its answer, or for a
// stop signal: then the box is closed where it can be and the answer is the
// given one (No for a question, Ok for a notice).
MESSAGE_BOX_ANSWER AwaitAnswer(std::function<MESSAGE_BOX_ANSWER()> show, MESSAGE_BOX_ANSWER onStop) {
    if (StopRequested())
        return onStop;
    auto wait = std::make_shared<BOX_WAIT>();
    std::thread box([wait, show = std::move(show)] {
        {
            const std::lock_guard lock(wait->mutex);
            wait->thread = ::syscall(SYS_gettid);
        }
        const MESSAGE_BOX_ANSWER answer = show();
        const std::lock_guard lock(wait->mutex);
        wait->answer = answer;
        wait->done = true;
        wait->changed.notify_all();
    });
    std::unique_lock lock(wait->mutex);
    while (!wait->done && !StopRequested()) wait->changed.wait_for(lock, std::chrono::milliseconds(20));
    if (wait->done) {
        lock.unlock();
        box.join();
        return wait->answer;
    }
    EndChildrenOf(wait->thread);
    const bool ended =
        wait->changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return wait->done; });
    lock.unlock();
    if (ended)
        box.join();
    else
        box.detach();  // a box that cannot be closed stays until the process ends
    return onStop;
}

MESSAGE_BOX_ANSWER ShowWithSdl(const std::string& caption, const std::string& text, MESSAGE_BOX_KIND kind) {
    if (kind == MESSAGE_BOX_KIND::Error) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0)
            ShowMessageBox(caption.c_str(), text.c_str());
        return MESSAGE_BOX_ANSWER::Ok;
    }
    // No is the default button: Return and Escape both choose it.
    const SDL_MessageBoxButtonData buttons[] = {
        {0, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_WARNING;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int chosen = 0;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        ShowMessageBox(caption.c_str(), text.c_str());
        return MESSAGE_BOX_ANSWER::No;
    }
    return chosen == 1 ? MESSAGE_BOX_ANSWER::Yes : MESSAGE_BOX_ANSWER::No;
}

}  // namespace

MESSAGE_BOX_ANSWER ShowWindowMessageBox(const std::string& caption, const std::string& text,
                                        MESSAGE_BOX_KIND kind) {
    const MESSAGE_BOX_ANSWER onStop =
        kind == MESSAGE_BOX_KIND::Error ? MESSAGE_BOX_ANSWER::Ok : MESSAGE_BOX_ANSWER::No;
    if (Responder())
        return AwaitAnswer(
            [responder = Responder(), caption, text, kind] { return responder(caption, text, kind); },
            onStop);
    if (HasWindowSystem())
        return AwaitAnswer([caption, text, kind] { return ShowWithSdl(caption, text, kind); }, onStop);
    ShowMessageBox(caption.c_str(), text.c_str());
    return onStop;
}

bool HasWindowSystem() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_getenv("DISPLAY") != nullptr ||
           SDL_getenv("WAYLAND_DISPLAY") != nullptr;
}

MESSAGE_BOX_RESPONDER SetMessageBoxResponder(MESSAGE_BOX_RESPONDER responder) {
    MESSAGE_BOX_RESPONDER previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

}  // namespace platform
