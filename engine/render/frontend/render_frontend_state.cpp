// The front-end's state wrappers: each stores its argument, then tells the
// current renderer (when there is one).

#include "render/frontend/render_frontend_state.h"
#include "console/output/performance_counters.h"

namespace RENDER {

namespace {

// Calls the renderer's operation when a renderer is current.
template <class CALL>
void Forward(CALL call) {
    // Without a renderer the call is dropped and only the stored value remains; ResetState does
    // not replay such values but replaces them with defaults.
    if (INTERFACE* renderer = State().current)
        call(*renderer);
}

}  // namespace

void EnableFog(int on) {
    // The getter returns what was last requested, whether or not a renderer was there to act on
    // it. The other switches below work the same way.
    State().fog = on;
    Forward([on](INTERFACE& r) { r.EnableFog(on); });
}
int IsFogEnabled() {
    return State().fog;
}

void SetWireframe(int on) {
    State().wireframe = on;
    Forward([on](INTERFACE& r) { r.SetWireframe(on); });
}
int IsWireframe() {
    return State().wireframe;
}

void EnableZBuffer(int on) {
    State().zBuffer = on;
    Forward([on](INTERFACE& r) { r.EnableZBuffer(on); });
}
int IsZBufferEnabled() {
    return State().zBuffer;
}

void EnableSunLight(int on) {
    State().sunLight = on;
    Forward([on](INTERFACE& r) { r.EnableSunLight(on); });
}
int IsSunLightEnabled() {
    return State().sunLight;
}

void SetProjectionMatrix(const MATRIX4& matrix) {
    State().projection = matrix;
    // The renderer gets the address of the stored copy, not of the argument, which may be a
    // temporary such as those ResetState builds. The other setters that pass a pointer to a
    // structure do likewise.
    Forward([](INTERFACE& r) { r.SetProjectionMatrix(&State().projection); });
}
const MATRIX4& GetProjectionMatrix() {
    return State().projection;
}

void SetViewMatrix(const MATRIX4& matrix) {
    State().view = matrix;
    Forward([](INTERFACE& r) { r.SetViewMatrix(&State().view); });
}
const MATRIX4& GetViewMatrix() {
    return State().view;
}

void SetWorldMatrix(const MATRIX4& matrix) {
    // The timer covers both the copy and the renderer's call, up to the end of the function.
    CONSOLE::PERF_SCOPE timed(CONSOLE::GetPerfCounter(CONSOLE::PERF_RENDER_SET_WORLD));
    State().world = matrix;
    Forward([](INTERFACE& r) { r.SetWorldMatrix(&State().world); });
}
const MATRIX4& GetWorldMatrix() {
    return State().world;
}

void SetViewport(const VIEWPORT& viewport) {
    State().viewport = viewport;
    Forward([](INTERFACE& r) { r.SetViewport(&State().viewport); });
}
const VIEWPORT& GetViewport() {
    return State().viewport;
}

void SetFog(const FOG& fog) {
    State().fogParams = fog;
    Forward([](INTERFACE& r) { r.SetFog(&State().fogParams); });
}
const FOG& GetFog() {
    return State().fogParams;
}

void SetSunLight(const SUN_LIGHT& sun) {
    State().sun = sun;
    Forward([](INTERFACE& r) { r.SetSunLight(&State().sun); });
}
const SUN_LIGHT& GetSunLight() {
    return State().sun;
}

void SetAmbientColor(std::uint32_t color) {
    State().ambient = color;
    // The colour is forwarded as given; no red and blue exchange happens on this path.
    Forward([color](INTERFACE& r) { r.SetAmbientColor(color); });
}
std::uint32_t GetAmbientColor() {
    return State().ambient;
}

// Returns a writable reference, so callers change the factor by assigning to it. The renderer is
// not told, and ResetState leaves the value alone.
float& SunSpecularFactor() {
    static float factor = 1.0f;
    return factor;
}

void SetRenderTarget(TEXTURE* target) {
    // Only the pointer is stored, and no reference is taken here, so the texture has to outlive
    // its time as target.
    State().renderTarget = target;
    Forward([target](INTERFACE& r) { r.SetRenderTarget(target); });
}
TEXTURE* GetRenderTarget() {
    return State().renderTarget;
}

void SetClipPlanes(const CLIP_PLANES& planes) {
    State().clipPlanes = planes;
    Forward([](INTERFACE& r) { r.SetClipPlanes(State().clipPlanes); });
}
const CLIP_PLANES& GetClipPlanes() {
    return State().clipPlanes;
}

bool SupportsReflectionsAndLightmaps() {
    // The null test comes first, so each capability query answers false while no renderer is
    // current.
    return State().current != nullptr && State().current->SupportsReflectionsAndLightmaps();
}
bool SupportsGlossMaps() {
    return State().current != nullptr && State().current->SupportsGlossMaps();
}
bool SupportsS3TC() {
    return State().current != nullptr && State().current->SupportsS3TC();
}
bool IsTextureFormatSupported(ITF format) {
    return State().current != nullptr && State().current->IsTextureFormatSupported(format);
}
bool SupportsQuads() {
    return State().current != nullptr && State().current->SupportsQuads();
}
void GetPixelCenterOffset(VECTOR3& offset) {
    // The half-pixel default is written before the renderer is asked, so callers such as
    // ScreenToPixel get a defined offset even without a renderer.
    offset = VECTOR3{-0.5f, -0.5f, 0.0f};
    Forward([&offset](INTERFACE& r) { r.GetPixelCenterOffset(offset); });
}

// Going through the setters keeps the stored state and the renderer in step; writing to State()
// directly would leave the device with old values. A new state with a setter needs a line here to
// be reset too.
void ResetState() {
    EnableFog(0);
    SetWireframe(0);
    // Depth testing is switched on here although the stored flag starts at 0, so before the first
    // reset IsZBufferEnabled reports 0.
    EnableZBuffer(1);
    EnableSunLight(0);
    SetClipPlanes(CLIP_PLANES());
    SetProjectionMatrix(MATRIX4::Identity);
    SetViewMatrix(MATRIX4::Identity);
    SetWorldMatrix(MATRIX4::Identity);
    SetViewport(VIEWPORT{-1, -1, 0, 1, 1, 1});
    SetFog(FOG{0xFFFFFFFFu, 6666.0f, 66666.0f, 1.0f, 0});
    SetSunLight(SUN_LIGHT{VECTOR3{666.0f, 666.0f, -666.0f}, VECTOR3{1.0f, 1.0f, 1.0f}});
    SetAmbientColor(0xFF666666u);
    SetRenderTarget(nullptr);
}

}  // namespace RENDER
