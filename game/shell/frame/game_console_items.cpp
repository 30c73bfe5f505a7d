/*
 * Ties the game's console names to the values and calls behind them. Plain settings are wrapped as
 * addresses inside one process-long GAME_CONSOLE_VALUES, while wireframe, the algebra level, the
 * ambient colour and the sun go through set and get pairs that turn console text into the engine's
 * form and back, with no copy held here. RegisterGameConsoleItems adds these names and runs other
 * modules' own registrations. UnregisterGameConsoleItems has to undo both, by name patterns and by
 * the matching calls, because a video-mode change runs the two in turn.
 */
#include "shell/frame/game_console_items.h"

#include <cmath>
#include <cstdio>

#include "ai/framework/ai_console_command.h"
#include "base/interfaces.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_draw.h"
#include "console/output/console_output.h"
#include "core/base/engine_clock.h"
#include "core/maths/algebra.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render/particles/particle_system.h"
#include "scene/controllers/info_panel.h"
#include "scene/particles/force_field.h"
#include "script/script_service.h"
#include "shell/frame/mission_console_items.h"
#include "shell/frame/timers_report.h"
#include "sortie/flight/flight_planes.h"
#include "testbed/testbed_commands.h"
#include "vfs/vfs.h"

namespace {

using CONSOLE::RegisterVariable;

// Removed in this order at shut-down.
const char* const kPatterns[] = {"vfs_*",
                                 "game_interfaces",
                                 "sun_dir",
                                 "sun_color",
                                 "con_font",
                                 "con_color",
                                 "con_capacity",
                                 "wireframe",
                                 "kme",
                                 "fpsmult",
                                 "cm_fov",
                                 "env_mindist",
                                 "env_maxdist",
                                 "env_ambient",
                                 "info",
                                 "timers",
                                 "fps_draw",
                                 "panel_*",
                                 "part_phys_sample",
                                 "part_emit_sample",
                                 "stable_fps",
                                 "objt_clear",
                                 "mem_draw",
                                 "efstat*",
                                 "part_maxdt",
                                 "sun"};

// Lists the game's installed interfaces with their versions, in their order
// of installation.
void ListGameInterfaces() {
    for (int i = 0; i < GAME::INTERFACES::InstalledCount(); ++i)
        CONSOLE::Printf("interface %s version %d", GAME::INTERFACES::InstalledName(i),
                        GAME::INTERFACES::InstalledVersion(i));
}

void VfsLogState() {
    CONSOLE::Printf("vfs: %d live folder and file objects", VFS::CountLiveObjects());
}

// There is no error answer: text that IsTrueText does not take as true switches wireframe off.
void SetWireframeText(const CORE::STRING& text) {
    RENDER::SetWireframe(CONSOLE::IsTrueText(text) ? 1 : 0);
}
CORE::STRING GetWireframeText() {
    return CONSOLE::BoolText(RENDER::IsWireframe());
}

// The algebra's level has more values than the console's switch: on passes -1, off passes 0, and
// GetKme reads any non-zero level as 1. A particular level set elsewhere is therefore not kept by
// reading "kme" and entering the answer again.
void SetKme(int on) {
    PIII_ALGEBRA::SetAccelerationLevel(on ? -1 : 0);
}
int GetKme() {
    return PIII_ALGEBRA::GetAccelerationLevel() != 0 ? 1 : 0;
}

void SetAmbientText(const CORE::STRING& text) {
    // The zeros stand for channels the text does not give. "(64,64,80)" becomes 0xFF404050, "(64"
    // becomes 0xFF400000, and text without the opening bracket becomes black.
    int channels[3] = {0, 0, 0};
    std::sscanf(text, "(%d,%d,%d)", &channels[0], &channels[1], &channels[2]);
    // Each channel keeps its low eight bits, so that a large or negative number cannot spill into
    // its neighbour: 300 becomes 44 and -1 becomes 255. Alpha is fixed at 255, which is why the
    // getter leaves it out.
    RENDER::SetAmbientColor(0xFF000000u | (static_cast<unsigned>(channels[0] & 0xFF) << 16) |
                            (static_cast<unsigned>(channels[1] & 0xFF) << 8) |
                            static_cast<unsigned>(channels[2] & 0xFF));
}
CORE::STRING GetAmbientText() {
    const std::uint32_t color = RENDER::GetAmbientColor();
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", static_cast<int>((color >> 16) & 0xFF),
                  static_cast<int>((color >> 8) & 0xFF), static_cast<int>(color & 0xFF));
    return text;
}

void SetSunText(const CORE::STRING& text) {
    // Text that does not start with a number leaves this 0, which switches the sun light off.
    int on = 0;
    std::sscanf(text, "%d", &on);
    RENDER::EnableSunLight(on);
}
CORE::STRING GetSunText() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", RENDER::IsSunLightEnabled());
    return text;
}

// Writes the same bracketed, comma-separated shape that the sun's setters scan, so a printed value
// can be typed back in. Keep the two formats alike.
CORE::STRING VectorText(const VECTOR3& v) {
    char text[128];
    std::snprintf(text, sizeof text, "(%f,%f,%f)", v.x, v.y, v.z);
    return text;
}

void SetSunDirectionText(const CORE::STRING& text) {
    // Starts from the current light because SetSunLight takes the whole record: the colour must
    // survive a change of direction. It also keeps the components the text leaves out, so "(0,1"
    // changes x and y but not z. The vector is passed on as typed, without being normalised here.
    RENDER::SUN_LIGHT sun = RENDER::GetSunLight();
    std::sscanf(text, "(%f,%f,%f)", &sun.direction.x, &sun.direction.y, &sun.direction.z);
    RENDER::SetSunLight(sun);
}
CORE::STRING GetSunDirectionText() {
    return VectorText(RENDER::GetSunLight().direction);
}

void SetSunColorText(const CORE::STRING& text) {
    RENDER::SUN_LIGHT sun = RENDER::GetSunLight();
    // The console speaks in 0..255 and the light is held as fractions, so the present colour is
    // scaled up before the scan and the result scaled down after it. Channels that do not parse
    // keep their old value. "(255,51,0)" is stored as 1.0, 0.2, 0.0; nothing is clamped, so 510
    // gives 2.0.
    VECTOR3 channels{sun.color.x * 255.0f, sun.color.y * 255.0f, sun.color.z * 255.0f};
    std::sscanf(text, "(%f,%f,%f)", &channels.x, &channels.y, &channels.z);
    sun.color = VECTOR3{channels.x / 255.0f, channels.y / 255.0f, channels.z / 255.0f};
    RENDER::SetSunLight(sun);
}
CORE::STRING GetSunColorText() {
    const VECTOR3& color = RENDER::GetSunLight().color;
    return VectorText(VECTOR3{color.x * 255.0f, color.y * 255.0f, color.z * 255.0f});
}

int Channel(float value) {
    // Clamping happens on the float, before the cast, since converting a float beyond the range of
    // int is undefined. In the default rounding mode 0.5 gives 127.5 and then 128, while 1.2 gives
    // 306 and is held at 255.
    const float scaled = std::nearbyint(value * 255.0f);
    return scaled < 0.0f ? 0 : scaled > 255.0f ? 255 : static_cast<int>(scaled);
}

}  // namespace

// Built at the first call, so code that asks before registration gets the defaults. The object
// never moves, which the wrappers rely on: they hold addresses of its fields.
GAME_CONSOLE_VALUES& GameConsoleValues() {
    static GAME_CONSOLE_VALUES values;
    return values;
}

// Packed anew from the floats at each call, so a change to "panel_color" shows at the next one.
// The default 1, 1, 0 gives 0xFFFFFF00.
unsigned PanelColorArgb() {
    const float* rgb = GameConsoleValues().panelColor;
    return 0xFF000000u | static_cast<unsigned>(Channel(rgb[0])) << 16 |
           static_cast<unsigned>(Channel(rgb[1])) << 8 | static_cast<unsigned>(Channel(rgb[2]));
}

// May run again after UnregisterGameConsoleItems. A name added directly here also needs an entry
// in kPatterns, unless a wildcard there already covers it, or it will outlive the removal.
void RegisterGameConsoleItems() {
    GAME_CONSOLE_VALUES& v = GameConsoleValues();
    SORTIE::RegisterPlaneCommands();
    TESTBED::RegisterTestbedCommands();
    RegisterEnvironmentVariables();
    RegisterRenderVariables();
    // Copied before the variable is registered, so that "vfs_log_flags" shows the file system's
    // present flags and not the structure's initial 0. A repeated registration refreshes it.
    v.vfsLogFlags = static_cast<unsigned>(VFS::GetLogFlags());
    RegisterVariable("vfs_log_flags", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<unsigned>(&v.vfsLogFlags), 0, 0);
    RegisterVariable("vfs_log_state", "", CONSOLE::CALL_WRAPPER0(VfsLogState), 0, 0);
    RegisterVariable("game_interfaces", "lists the installed game interfaces",
                     CONSOLE::CALL_WRAPPER0(ListGameInterfaces), 0, 0);
    RegisterVariable("stable_fps", "",
                     CONSOLE::BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<int>(SetStableFps, GetStableFps), 1, 0);
    RegisterVariable(
        "con_capacity", "console screen capacity",
        CONSOLE::BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<int>(CONSOLE::SetCapacity, CONSOLE::GetCapacity), 1,
        0);
    RegisterVariable("con_color", "console screen color",
                     CONSOLE::BIFUNCTIONAL_WRAPPER(CONSOLE::SetPanelColourText, CONSOLE::GetPanelColourText),
                     1, 0);
    RegisterVariable("con_font", "console font face", CONSOLE::STRING_WRAPPER(CONSOLE::FontNameVariable()), 1,
                     0);
    RegisterVariable("wireframe", "", CONSOLE::BIFUNCTIONAL_WRAPPER(SetWireframeText, GetWireframeText), 0,
                     0);
    RegisterVariable("kme", "", CONSOLE::BIFUNCTIONAL_BOOL_WRAPPER(SetKme, GetKme), 0, 0);
    RegisterVariable("fpsmult", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.fpsMultiplier), 1, 0);
    RegisterVariable("cm_fov", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.cameraFov), 1, 0);
    RegisterVariable("env_mindist", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.nearDistance), 1, 0);
    RegisterVariable("env_maxdist", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.farDistance), 1, 0);
    RegisterVariable("env_ambient", "", CONSOLE::BIFUNCTIONAL_WRAPPER(SetAmbientText, GetAmbientText), 1, 0);
    // "info", "panel_topalign" and "panel_font_name" belong to the info panel.
    RegisterInfoPanelVariables();
    RegisterVariable("timers", "", CONSOLE::BOOL_WRAPPER(&v.timers), 0, 0);
    RegisterVariable("objt_clear", "", CONSOLE::CALL_WRAPPER0(ClearObjectTotals), 0, 0);
    RegisterVariable("fps_draw", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&v.fpsDraw), 1, 0);
    RegisterVariable("mem_draw", "", CONSOLE::BOOL_WRAPPER(&v.memDraw), 1, 0);
    RegisterVariable("efstat", "", CONSOLE::BOOL_WRAPPER(&v.effectStatistics), 1, 0);
    RegisterVariable("panel_font_size", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.panelFontSize), 1, 0);
    RegisterVariable("efstat_color", "", CONSOLE::FRGB_WRAPPER(v.effectStatisticsColor), 1, 0);
    RegisterVariable("panel_color", "", CONSOLE::FRGB_WRAPPER(v.panelColor), 1, 0);
    // These three point into the particle code's own record, not into GAME_CONSOLE_VALUES, so the
    // console edits the very numbers that ParticleSampling hands out.
    PARTICLE_SAMPLING& particles = ParticleSampling();
    RegisterVariable("part_phys_sample", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&particles.physSample), 1, 0);
    RegisterVariable("part_emit_sample", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&particles.emitSample), 1, 0);
    RegisterVariable("part_maxdt", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&particles.maxDt), 1, 0);
    RegisterVariable("sun", "", CONSOLE::BIFUNCTIONAL_WRAPPER(SetSunText, GetSunText), 1, 0);
    RegisterVariable("sun_dir", "", CONSOLE::BIFUNCTIONAL_WRAPPER(SetSunDirectionText, GetSunDirectionText),
                     1, 0);
    RegisterVariable("sun_color", "", CONSOLE::BIFUNCTIONAL_WRAPPER(SetSunColorText, GetSunColorText), 1, 0);
    // "RunScript" and "StopAllScripts" start and stop mission scripts.
    SCRIPT::RegisterScriptCommands();
    // "ai" runs the computer units' named commands.
    AI::RegisterAiConsoleCommand();
    RegisterMissionConsoleItems();
}

void UnregisterGameConsoleItems() {
    SORTIE::UnregisterPlaneCommands();
    TESTBED::UnregisterTestbedCommands();
    // The patterns also take away names registered elsewhere: "info" and "panel_*" cover the info
    // panel's variables, which have no removal call of their own here. The modules with an
    // unregister function are called by name around this loop.
    for (const char* pattern : kPatterns) CONSOLE::UnregisterVariables(pattern);
    SCRIPT::UnregisterScriptCommands();
    AI::UnregisterAiConsoleCommand();
    UnregisterMissionConsoleItems();
    UnregisterRenderVariables();
    UnregisterEnvironmentVariables();
}
