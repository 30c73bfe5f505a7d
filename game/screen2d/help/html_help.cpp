#include "screen2d/help/html_help.h"

#include <utility>

#include "console/window/application_window.h"
#include "core/runtime/wakeup.h"
#include "files/html_help_pages.h"
#include "platform/devices/game_keys.h"
#include "platform/storage/current_directory.h"
#include "screen2d/help/help_viewer.h"
#include "screen2d/managers/screen_controller.h"

namespace HTML_HELPER {

std::string MakeHelpPath(const char* helpFile) {
    return platform::CurrentDirectory() + "/" + (helpFile != nullptr ? helpFile : "");
}

std::shared_ptr<ON_SCREEN_WINDOW> ShowHelp(const char* helpFile, const char* topic,
                                           const ON_SCREEN_RECT& rect) {
    if (APPLICATION::GetCurrent() == nullptr)
        return nullptr;
    const std::string book = GAME::HELP::HelpBookFolder(helpFile);
    std::string page;
    if (book.empty() || !GAME::HELP::ReadHelpPage(MakeHelpPath(book.c_str()), topic, page))
        return nullptr;
    return std::make_shared<GAME::HELP_VIEWER>(topic, std::move(page), rect,
                                               GAME::HELP::IsJapaneseHelpBook(helpFile));
}

}  // namespace HTML_HELPER

bool OfferScreenWindowInput(const platform::WINDOW_EVENT& event) {
    using platform::WINDOW_EVENT_KIND;
    // The character a taken key press makes (Escape's 27) follows it at
    // once, also when that press closed the window.
    static bool takeCharacter = false;
    const bool characterTaken = std::exchange(takeCharacter, false);
    if (event.kind == WINDOW_EVENT_KIND::Character && characterTaken)
        return true;
    if (!SCREEN_CONTROLLER::IsScreenWindowShown())
        return false;
    ON_SCREEN_WINDOW* window = SCREEN_CONTROLLER::GetScreenWindow();
    const int key = platform::GameKeyFromScancode(event.a, (event.b & 2) != 0);
    switch (event.kind) {
        case WINDOW_EVENT_KIND::KeyDown:
            window->OnKey(key, true);
            takeCharacter = true;
            return true;
        case WINDOW_EVENT_KIND::KeyUp:
            // Releases go on to the game too, so a key held when the window
            // opened is not left down.
            window->OnKey(key, false);
            return false;
        case WINDOW_EVENT_KIND::Character:
            return true;
        case WINDOW_EVENT_KIND::MouseWheel:
            window->OnMouseWheel(event.a);
            return true;
        default:
            return false;
    }
}

namespace {

// Points the screen controller's help cell at the help books for the
// program's life (unless something else filled it first).
class HTML_HELP_INIT {
public:
    HTML_HELP_INIT() {
        auto& maker = SCREEN_CONTROLLER::HelpWindowMaker();
        if (!maker) {
            maker = &HTML_HELPER::ShowHelp;
            installed_ = true;
        }
    }
    ~HTML_HELP_INIT() {
        if (installed_)
            SCREEN_CONTROLLER::HelpWindowMaker() = nullptr;
    }
    HTML_HELP_INIT(const HTML_HELP_INIT&) = delete;
    HTML_HELP_INIT& operator=(const HTML_HELP_INIT&) = delete;

private:
    bool installed_ = false;
};

WAKEUP<HTML_HELP_INIT, 777> g_htmlHelp;

}  // namespace
