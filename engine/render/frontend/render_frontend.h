#pragma once

// The render front-end: the program's one door to the renderer. It keeps the
// list of candidate renderers, chooses one by name, forwards every state
// change to it while keeping a copy that anybody may read back, brackets each
// frame under the performance counters, keeps the screen rectangle and the
// pixel scale, converts colours to the device's order and broadcasts the
// renderer's life-cycle events (render_frontend_events.h). Main thread only.
//
//     RENDER::EnumerateInterfaces();                       // renderers answer
//     RENDER::Setup("name", mode, window, settings);       // may raise
//     RENDER::BeginScene(); RENDER::Clear(&clear); ... RENDER::EndScene(); RENDER::Present();
//     RENDER::Shutdown();
//
// The stored settings and EnumerateInterfaces are those of
// setup/render_setup.h (RENDER::GetSettings).

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "core/text/strings.h"
#include "render/device/render_interface.h"
#include "setup/render_setup.h"

namespace RENDER {

// ---- selection and life-cycle ----

// The candidates; renderers enter and leave it themselves.
CORE::ARRAY<INTERFACE*>& GetInterfaceList();
// The current renderer (null before Setup and after Shutdown).
INTERFACE* GetInterface();

// Chooses the renderer named name (the candidate nearest the front of the
// list; with no such name the first candidate in window mode), deletes the
// other candidates, opens it with the settings clamped to its capabilities and
// resets every state. An empty list is fatal. Raises what Open raises.
void Setup(const CORE::STRING& name, int modeIndex, void* window, const SETTINGS& settings);
// Flushes text, sends the finalization events, deletes every renderer and
// sends ENGINE_ENUMERATE_RESOURCES_EVENT {1, 0, 0}.
void Shutdown();
// Window mode with a current renderer only: the new window rectangle. A
// rectangle without area (a minimised window) is ignored.
void Resize(const SCREEN_RECT& windowRect);

int GetModeIndex();
int IsWindowMode();
const SCREEN_RECT& GetScreenRect();
// (2 / width, 2 / height, 1) of the screen rectangle.
void GetPixelScale(VECTOR3& scale);
const PIXEL_FORMAT& GetPixelFormat();
const CAPS& GetCaps();
ITF GetVertexColorFormat();

// ---- state: each setter stores its argument, then tells the renderer ----

void EnableFog(int on);
int IsFogEnabled();
void SetWireframe(int on);
int IsWireframe();
void EnableZBuffer(int on);
int IsZBufferEnabled();
void EnableSunLight(int on);
int IsSunLightEnabled();
void SetProjectionMatrix(const MATRIX4& matrix);
const MATRIX4& GetProjectionMatrix();
void SetViewMatrix(const MATRIX4& matrix);
const MATRIX4& GetViewMatrix();
// Timed by the counter "RenderSetWorld".
void SetWorldMatrix(const MATRIX4& matrix);
const MATRIX4& GetWorldMatrix();
void SetViewport(const VIEWPORT& viewport);
const VIEWPORT& GetViewport();
void SetFog(const FOG& fog);
const FOG& GetFog();
void SetSunLight(const SUN_LIGHT& sun);
const SUN_LIGHT& GetSunLight();
void SetAmbientColor(std::uint32_t color);
std::uint32_t GetAmbientColor();
// The sky's factor of the sun's and the environment's reflections, 1 at
// start; the sun and moon set it, the renderer multiplies the water's
// reflection by it.
float& SunSpecularFactor();
// Null: the screen.
void SetRenderTarget(TEXTURE* target);
TEXTURE* GetRenderTarget();
void SetClipPlanes(const CLIP_PLANES& planes);
const CLIP_PLANES& GetClipPlanes();

// Capability questions, forwarded (false without a renderer).
bool SupportsReflectionsAndLightmaps();
bool SupportsGlossMaps();
bool SupportsS3TC();
bool IsTextureFormatSupported(ITF format);
bool SupportsQuads();
void GetPixelCenterOffset(VECTOR3& offset);

// ---- frame ----

// Counter "RenderBeginScene"; sets the frame's Phong, glossiness and vertex
// light settings from r_norefl, r_nogloss and r_maxvertexlights.
void BeginScene();
// Counter "RenderClear".
int Clear(const CLEAR_PARAMS* params);
// Flushes text, sends ENGINE_FLIP_EVENT; counter "RenderEndScene".
void EndScene();
// Counter "RenderFlip"; folds the statistics.
void Present();
int GetBeginCount();
int GetEndCount();

// Per-frame counters of the renderers and the scene code.
struct STATISTICS {
    int frame[10] = {};     // zeroed by every Present
    int perFrame[4] = {};   // added to the totals by every Present
    int totals[4] = {};     // folded into the rates about once a second
    float rates[4] = {};    // per second
    double lastFold = 0.0;  // engine clock time of the last fold
    int extra[2] = {};      // zeroed by every Present
};
STATISTICS& GetStatistics();
// Two primitive counters the renderers add to; the application zeroes them.
int* GetFrameCounters();

// ---- colours and coordinates ----

// Exchanges bits 0-7 and 16-23 when the device wants the other order.
std::uint32_t SwapRedBlue(std::uint32_t color);
std::uint32_t ToDeviceColor(std::uint32_t color);
// a << 24 | r << 16 | g << 8 | b, red and blue exchanged in device order.
std::uint32_t MakeColor(int a, int r, int g, int b);
// Snaps a normalised screen point to the centre of its pixel.
void ScreenToPixel(VECTOR3& out, const VECTOR3& point);

// ---- water ----

// The renderer's water switch: the world loader turns the water reflections
// on or off when it loads a world. A renderer with water installs its switch
// (the Direct3D 8 renderer when it is offered); without one nothing changes.
using WATER_SWITCH = void (*)(bool on);
// Installs the switch (null removes it); answers the previous one.
WATER_SWITCH SetWaterSwitch(WATER_SWITCH waterSwitch);
void SwitchWater(bool on);

// ---- textures ----

using TEXTURE_SIZE_CALLBACK = void (*)(int* width, int* height, int maximum);
// Installs the callback (null removes it).
void SetTextureSizeCallback(TEXTURE_SIZE_CALLBACK callback);
// Runs the callback, then halves both sides (each at least 1) while one is
// above maximum (taken as at least 1).
void LimitTextureSize(int* width, int* height, int maximum);

}  // namespace RENDER
