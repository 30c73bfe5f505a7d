/*
 * Draws a sample line in a named font whenever the world runs the controller, and ties console
 * items to it. The show flag and the size live in file-level variables that the console side
 * writes and the controller reads on its next run. Adding and removing act on the current world's
 * controllers. The font table is a borrowed pointer, so it must stay alive until it is replaced or
 * set to null.
 */
#include "screen2d/fonts/wf_controller.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/runtime/wakeup.h"
#include "core/text/text.h"

namespace {

WF_FONT_TABLE* g_fontTable = nullptr;
int g_show = 0;
float g_fontSize = 1.0f;
float g_lineAdvance = 0.0f;
int g_helpers = 0;

// The y size of one screen pixel in normalised coordinates.
constexpr float kPixelScaleY = 2.0f / 480.0f;

// Looked up afresh on each run, so a table installed or taken away later takes effect without
// touching the controllers.
GCPTR<WF_FONT> SampleFont() {
    return g_fontTable != nullptr ? g_fontTable->GetFont("WFont") : GCPTR<WF_FONT>();
}

void UnregisterWfConsoleItems() {
    for (const char* name : {"wf_show", "wf_add", "wf_remove", "wf_font_size"})
        CONSOLE::UnregisterVariables(name);
}

CORE::WSTRING SampleText() {
    const char* narrow = "Windows Font^c  - 0";
    char16_t wide[32] = {};
    // Copying code by code is enough because the sample is plain ASCII. The loop stops before the
    // terminator and relies on the zero-filled array to end the string, so the sample must stay
    // under 32 characters.
    for (int i = 0; narrow[i] != '\0'; ++i) wide[i] = static_cast<char16_t>(narrow[i]);
    return CORE::WSTRING(wide);
}

}  // namespace

void RegisterWfConsoleItems() {
    // Clears the four names first, so a repeated call starts from a clean slate.
    UnregisterWfConsoleItems();
    CONSOLE::RegisterVariable("wf_add", "Add Windows Font Test Controller", CONSOLE::CALL_WRAPPER0(&WfAdd));
    CONSOLE::RegisterVariable("wf_remove", "Remove Windows Font Test Controllers",
                              CONSOLE::CALL_WRAPPER0(&WfRemove));
    CONSOLE::RegisterVariable("wf_show", "Show Windows Font Test String",
                              CONSOLE::BIFUNCTIONAL_BOOL_WRAPPER(&WfSetShow, &WfGetShow));
    CONSOLE::RegisterVariable("wf_font_size", "Windows Font Test size",
                              CONSOLE::FP_NUMERIC_WRAPPER<float>(&g_fontSize));
}

WF_CONTROLLER_CONSOLE_HELPER::WF_CONTROLLER_CONSOLE_HELPER() {
    // The count makes nested helpers harmless: with two alive, destroying one leaves the count at
    // 1 and the items registered.
    if (g_helpers++ == 0)
        RegisterWfConsoleItems();
}

WF_CONTROLLER_CONSOLE_HELPER::~WF_CONTROLLER_CONSOLE_HELPER() {
    if (--g_helpers == 0)
        UnregisterWfConsoleItems();
}

namespace {

WAKEUP<WF_CONTROLLER_CONSOLE_HELPER, 0> g_consoleHelper;
WAKEUP<WF_CONTROLLER::TYPE_REGISTRATOR, 0> g_typeRegistration;

}  // namespace

void SetWindowsFontTable(WF_FONT_TABLE* table) {
    g_fontTable = table;
}

void WfSetShow(int on) {
    // Folds any non-zero value to 1, so WfGetShow answers 0 or 1.
    g_show = on != 0 ? 1 : 0;
}
int WfGetShow() {
    return g_show;
}
// Refers to the same variable that "wf_font_size" is bound to, so a write through it resizes the
// next sample.
float& WfFontSize() {
    return g_fontSize;
}
float WfLastLineAdvance() {
    return g_lineAdvance;
}

int WF_CONTROLLER::Process(WORLD&) {
    GCPTR<WF_FONT> font = SampleFont();
    if (!font)
        return 1;
    WF_DRAW_REQUEST request;
    request.red = 0.75f;
    request.green = 0.8f;
    request.blue = 0.0f;
    request.alpha = 1.0f;
    request.batch = true;
    request.clip = true;
    request.scale = g_fontSize;
    const float height = font->GetHeight(request.scale);
    if (WfGetShow() != 0) {
        // Opaque white replaces the colour set above whenever the sample is shown.
        request.red = request.green = request.blue = request.alpha = 1.0f;
        request.x = -0.3f;
        request.y = 0.4f;
        request.z = 1.0f;
        request.clipLeft = -1.0f;
        request.clipTop = 0.0f;
        font->DrawWide(SampleText(), request);
        // A 24-pixel line at size 1 advances 24 * 2 / 480 = 0.1. While the sample is hidden, the
        // last value stays.
        g_lineAdvance = height * kPixelScaleY * g_fontSize;
    }
    return 1;
}

void WfAdd() {
    WORLD* world = WORLD::GetCurrent();
    if (world != nullptr)
        world->AddController(WF_CONTROLLER());
}

void WfRemove() {
    WORLD* world = WORLD::GetCurrent();
    if (world == nullptr)
        return;
    auto* node = world->controllers.First();
    while (node != nullptr) {
        // Fetched before the removal, because node may no longer be usable after it.
        auto* next = node->Next();
        if (CORE::MatchWildcard("WF_CONTROLLER", node->value->GetTypeName().c_str()))
            world->RemoveController(node);
        node = next;
    }
}
