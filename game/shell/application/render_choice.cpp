/*
 * Picks a renderer and display mode by trial: ChooseRender ranks the listed interfaces, PickModes
 * proposes up to three modes for the current one, and RenderOpener is called until an attempt does
 * not raise. ApplyAdapterRules has to run before the first attempt, because SetupRender hands on
 * the render settings it fills. The saved render name and mode text in ScreenPreferences are both
 * input and output: they steer the search and are then overwritten with what was opened.
 */
#include "shell/application/render_choice.h"

#include <cstring>

#include "base/checksums.h"
#include "console/language/command_language.h"
#include "core/base/fatal_error.h"
#include "core/maths/algebra.h"
#include "core/runtime/exception.h"
#include "input/peripherals.h"
#include "platform/d8/gl_device.h"
#include "platform/display/message_box.h"
#include "prefs/screen_preferences.h"
#include "render/frontend/render_frontend.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "shell/application/chopper_application.h"

int RenderIsOpenGL = 0;
int RenderIsGpu = 0;
int RenderIsPure = 0;

namespace {

constexpr const char* kNoRender =
    "There is no render that can work on your system.\n\nPlease install DirectX 8.1 and try again";

void ShowError(const char* caption, const char* text) {
    platform::ShowWindowMessageBox(caption, text, platform::MESSAGE_BOX_KIND::Error);
}

bool Matches(const CORE::STRING& name, const char* pattern) {
    return GAME::WildcardMatch(name.c_str(), pattern) != 0;
}

bool Contains(const CORE::STRING& name, const char* part) {
    return std::strstr(name.c_str(), part) != nullptr;
}

// Copies text into a bound buffer of the given capacity, cut to fit.
void CopyBound(char* buffer, int capacity, const CORE::STRING& text) {
    if (!buffer || capacity <= 0)
        return;
    // One byte is kept for the terminating zero: with a capacity of 8, a text of 10 characters is
    // cut to 7.
    const std::size_t room = static_cast<std::size_t>(capacity - 1);
    const std::size_t length = std::min(room, static_cast<std::size_t>(text.Length()));
    std::memcpy(buffer, text.c_str(), length);
    buffer[length] = 0;
}

// The 800 x 600 picks of one interface's modes.
struct PICKS {
    // Indices into the interface's mode list; -1 means that no mode fits.
    int preferred = -1;
    int bits16 = -1;
    int bits32 = -1;
};

// Scans the list once. The saved mode is compared as text and may have any size, while the two
// fallbacks must be 800 x 600 in 16 or 32 bits. A refresh rate of 0 or 70 to 80 beats a faster
// one, and a known rate below 70 is never a fallback: of 60, 75 and 100 Hz the 75 Hz mode is
// taken, of 60, 85 and 100 Hz the first fast one listed, 85.
PICKS PickModes(const CORE::ARRAY<RENDER::DISPLAY_MODE>& modes) {
    PICKS picks;
    const char* wanted = ScreenPreferences().preferredDisplayMode;
    int normal16 = -1, normal32 = -1, fast16 = -1, fast32 = -1;
    for (int i = 0; i < modes.Count(); ++i) {
        const RENDER::DISPLAY_MODE& m = modes[i];
        if (wanted &&
            GAME::EqualNoCase(DisplayModeText(m.width, m.height, m.depth, m.refreshRate).c_str(), wanted))
            picks.preferred = i;
        if (m.width != 800 || m.height != 600)
            continue;
        if (m.refreshRate == 0 || (m.refreshRate >= 70 && m.refreshRate <= 80)) {
            if (m.depth == 16)
                normal16 = i;
            if (m.depth == 32)
                normal32 = i;
        } else if (m.refreshRate > 80) {
            // The first fast mode listed is kept, whereas among the normal rates above the last
            // one listed wins.
            if (m.depth == 16 && fast16 < 0)
                fast16 = i;
            if (m.depth == 32 && fast32 < 0)
                fast32 = i;
        }
    }
    picks.bits16 = normal16 >= 0 ? normal16 : fast16;
    picks.bits32 = normal32 >= 0 ? normal32 : fast32;
    return picks;
}

}  // namespace

SAVED_RENDER_CHOICE& SavedRenderChoice() {
    static SAVED_RENDER_CHOICE choice;
    return choice;
}

void SetupRender(const CORE::STRING& name, int modeIndex) {
    RENDER::Setup(name, modeIndex, GetRenderWindow(), RENDER::GetSettings());
    SizeWindowModeScreen();
}

void SizeWindowModeScreen() {
    // Needs an open renderer, so SetupRender calls this after RENDER::Setup; in full screen it
    // changes nothing.
    if (RENDER::GetInterface() == nullptr || RENDER::IsWindowMode() == 0)
        return;
    // A re-opened renderer in a window takes the window's client area at
    // once (a full-screen mode set the screen from the mode itself); the
    // window's own moves and sizes keep it up to date from then on.
    if (platform::MAIN_WINDOW* window = AppState().window.get()) {
        const platform::WINDOW_RECT client = window->ClientRect();
        RENDER::Resize(RENDER::SCREEN_RECT{client.left, client.top, client.right, client.bottom});
        return;
    }
    int width = 0, height = 0;
    D8::GetHeadlessSize(width, height);
    RENDER::Resize(RENDER::SCREEN_RECT{0, 0, width, height});
}

// Answers a reference to the stored function, so assigning to it changes how later ChooseRender
// calls open a renderer. A replacement reports failure by raising CORE::Exception, which makes the
// search move on.
std::function<void(const CORE::STRING& name, int modeIndex)>& RenderOpener() {
    static std::function<void(const CORE::STRING&, int)> opener = SetupRender;
    return opener;
}

void SetRenderNameFlags(const char* name) {
    // A null name counts as empty and clears all three flags. The search is case-sensitive, unlike
    // the name comparison in ChooseRender.
    const char* n = name ? name : "";
    RenderIsOpenGL = std::strstr(n, "OpenGL") != nullptr;
    RenderIsGpu = std::strstr(n, "GPU") != nullptr;
    RenderIsPure = std::strstr(n, "PURE") != nullptr;
}

void ApplyAdapterRules() {
    CORE::ARRAY<RENDER::INTERFACE*>& list = RENDER::GetInterfaceList();
    // The adapter flags are settled in a pass of their own, since an adapter found late in the
    // list also decides whether earlier entries are offered below.
    for (RENDER::INTERFACE* i : list) {
        if (Matches(i->name, "*radeon*"))
            AdapterIsRadeon = 1;
        else if (Matches(i->name, "*3D Prophet*") &&
                 (Matches(i->name, "*4500*") || Matches(i->name, "*4700*")))
            AdapterIsKyro = 1;
        else if (Matches(i->name, "*KYRO II*"))
            AdapterIsKyro = 1;
    }
    ClearRenderChoiceList();
    for (RENDER::INTERFACE* i : list) {
        // On these adapters only the DirectX 8 interfaces are offered to the player. The interface
        // list itself stays whole, so the indices ChooseRender uses remain valid.
        if ((AdapterIsRadeon || AdapterIsKyro) && !Contains(i->name, "DirectX 8"))
            continue;
        RENDER_CHOICE& choice = RenderChoiceList().Add(RENDER_CHOICE());
        choice.name = i->name;
        for (const RENDER::DISPLAY_MODE& m : i->displayModes)
            choice.modes.Add(RENDER_CHOICE_MODE{m.width, m.height, m.depth, m.refreshRate});
    }
    RENDER::SETTINGS& settings = RENDER::GetSettings();
    // Back to the defaults first, so that nothing from an earlier call survives where the
    // preferences set no value.
    settings = RENDER::SETTINGS();
    // The flags follow the saved name, as no renderer has been chosen yet at this point; the light
    // limit passed on below depends on them.
    SetRenderNameFlags(ScreenPreferences().preferredRenderName);
    const int maxLights = RenderIsOpenGL ? 8 : 0;
    if (ScreenPreferences().applyRenderPreferences)
        ScreenPreferences().applyRenderPreferences(settings, maxLights);
}

void ListAccelerationLevels(CORE::ARRAY<CORE::STRING>& names) {
    PIII_ALGEBRA::DetectAccelerationLevels();
    // Lifts a generic-only restriction left by an earlier SelectAccelerationLevel before the
    // levels are read.
    PIII_ALGEBRA::SetGenericOnly(false);
    PIII_ALGEBRA::SetAccelerationLevel(0);
    CORE::ARRAY<PIII_ALGEBRA::ACCELERATION_LEVEL> levels;
    CORE::ARRAY<CORE::STRING> listed;
    PIII_ALGEBRA::GetAccelerationLevels(levels, listed);
    names.Clear();
    for (int i = levels.Count() - 1; i >= 0; --i)  // best first, level 0 last
        names.Add(listed[i]);
}

void SelectAccelerationLevel(const char* name) {
    PIII_ALGEBRA::DetectAccelerationLevels();
    CORE::ARRAY<PIII_ALGEBRA::ACCELERATION_LEVEL> levels;
    CORE::ARRAY<CORE::STRING> names;
    PIII_ALGEBRA::GetAccelerationLevels(levels, names);
    for (int i = 0; i < levels.Count(); ++i)
        if (names[i] == name) {
            // The generic level also sets the generic-only switch. Choosing another level does not
            // clear it; ListAccelerationLevels does.
            if (levels[i] == PIII_ALGEBRA::LEVEL_GENERIC)
                PIII_ALGEBRA::SetGenericOnly(true);
            PIII_ALGEBRA::SetAccelerationLevel(levels[i]);
            return;
        }
    CORE::FatalError("\"%s\" - unknown library name\n", name);
}

int ChooseRender() {
    try {
        RENDER::EnumerateInterfaces();
    } catch (const CORE::Exception&) {
        // A renderer that fails its probe offers nothing.
    }
    PERIPHERALS::Initialize(AppState().mainWindow, 1, 0, 0, 0);
    CORE::ARRAY<CORE::STRING> levels;
    ListAccelerationLevels(levels);
    // The names come best first, so entry 0 is the fastest usable level.
    if (!levels.IsEmpty())
        SelectAccelerationLevel(levels[0].c_str());
    CORE::ARRAY<RENDER::INTERFACE*>& list = RENDER::GetInterfaceList();
    if (list.Count() == 0) {
        ShowError("Can't find render", kNoRender);
        return 0;
    }
    ApplyAdapterRules();

    SCREEN_PREFERENCES& prefs = ScreenPreferences();
    bool radeon = false;
    // Indices into the interface list, -1 when not found. If several names match, the last one
    // wins.
    int d3d7 = -1, d3d8 = -1, preferred = -1;
    for (int i = 0; i < list.Count(); ++i) {
        const CORE::STRING& name = list[i]->name;
        if (Matches(name, "*radeon*"))
            radeon = true;
        if (Contains(name, "DirectX 7"))
            d3d7 = i;
        else if (Contains(name, "DirectX 8"))
            d3d8 = i;
        if (prefs.preferredRenderName && GAME::EqualNoCase(name.c_str(), prefs.preferredRenderName))
            preferred = i;
    }
    // With a Radeon present the Direct3D 7 interface is ruled out, and a saved choice counts only
    // if it is the Direct3D 8 one. Without that one the search ends in the message below.
    if (radeon) {
        d3d7 = -1;
        if (preferred != d3d8)
            preferred = -1;
    }
    int current = preferred >= 0 ? preferred : d3d8 >= 0 ? d3d8 : d3d7;
    if (current < 0) {
        ShowError("Can't find proper render", kNoRender);
        return 0;
    }

    const int first = current;
    bool fullScreen = true;
    bool usePreferredMode = true;
    int fallback8 = d3d8, fallback7 = d3d7;
    // Strikes the failed interface from the candidates and answers the next one, Direct3D 8 before
    // Direct3D 7, or -1 when none is left. Because each failure removes its interface, the loop
    // below cannot try the same ones for ever.
    const auto nextCandidate = [&](int failed) {
        if (preferred == failed)
            preferred = -1;
        if (fallback8 == failed)
            fallback8 = -1;
        if (fallback7 == failed)
            fallback7 = -1;
        return fallback8 >= 0 ? fallback8 : fallback7;
    };
    int savedMode = -1;
    for (;;) {
        // A copy of the name, used for opening and for saving the choice afterwards.
        const CORE::STRING name = list[current]->name;
        PICKS picks = PickModes(list[current]->displayModes);
        if (!usePreferredMode)
            picks.preferred = -1;
        // No usable full-screen mode here: go on to the next interface. When none is left, the
        // candidates are restored and the search starts again in a window, where modes no longer
        // matter and this branch cannot be taken a second time.
        if (fullScreen && picks.preferred < 0 && picks.bits16 < 0 && picks.bits32 < 0) {
            const int next = nextCandidate(current);
            if (next >= 0) {
                current = next;
                continue;
            }
            // A window on the Direct3D 8 interface, else the Direct3D 7 one,
            // else (only a preferred interface of another kind) the first.
            fallback8 = d3d8, fallback7 = d3d7;
            current = d3d8 >= 0 ? d3d8 : d3d7 >= 0 ? d3d7 : first;
            fullScreen = false;
            usePreferredMode = false;
            continue;
        }
        // -2 means not opened yet, -1 a window, 0 and above a mode index; a mode of -3 below means
        // that this interface has nothing left to try.
        int opened = -2;
        while (opened == -2) {
            const int mode = !fullScreen            ? -1
                             : picks.preferred >= 0 ? picks.preferred
                             : picks.bits32 >= 0    ? picks.bits32
                             : picks.bits16 >= 0    ? picks.bits16
                                                    : -3;
            if (mode == -3)
                break;
            try {
                RenderOpener()(name, mode);
                opened = mode;
            } catch (const CORE::Exception&) {
                // A window has a single attempt and the 16-bit mode is the last in the order, so
                // their failure ends the work on this interface. Otherwise the failed pick is
                // cleared and the inner loop takes the next: saved mode, then 32 bits, then 16.
                if (!fullScreen || mode == picks.bits16)
                    break;
                (mode == picks.preferred ? picks.preferred : picks.bits32) = -1;
            }
        }
        if (opened == -2) {
            const int next = nextCandidate(current);
            if (next < 0) {
                ShowError("Can't initialize render",
                          "No one render can work on your system.\n\nPlease install newest DirectX 8.1 "
                          "drivers\nor switch to 16 or 32 bits mode and try again");
                return 0;
            }
            current = next;
            continue;
        }
        // A window has no entry in the mode list, so the saved mode text is then left as it was.
        if (opened >= 0) {
            const RENDER::DISPLAY_MODE& m = list[current]->displayModes[opened];
            CopyBound(prefs.preferredDisplayMode, prefs.preferredDisplayModeSize,
                      DisplayModeText(m.width, m.height, m.depth, m.refreshRate));
        }
        CopyBound(prefs.preferredRenderName, prefs.preferredRenderNameSize, name);
        // The index is kept only when the player's own mode was opened; for a fallback mode or a
        // window -1 is stored.
        savedMode = opened >= 0 && opened == picks.preferred ? opened : -1;
        SavedRenderChoice().name = name;
        break;
    }
    CONSOLE::Execute("d8_minvssg 0", 1);
    SavedRenderChoice().modeIndex = savedMode;
    return 1;
}
