/*
 * Keeps one noise matrix and one noise texture for the whole program and exposes them to the
 * console through setter and getter functions. Translation and scale live in the same matrix, so
 * each setter must leave the other's part intact. The texture is dropped by an empty name, by
 * unregistering or when the engine prepares to finalize; the matrix outlasts all three.
 */
#include "render/shaders/podlo_settings.h"

#include <memory>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "render/frontend/render_frontend_events.h"
#include "render/textures/texture_animation.h"

namespace {

MATRIX4& NoiseMatrix() {
    static MATRIX4 matrix = MATRIX4::Identity;
    return matrix;
}

// The static is built on first use, so callers do not depend on the order of static initialisation
// between source files.
std::unique_ptr<TEXTURE_ANIMATION>& NoiseTexture() {
    static std::unique_ptr<TEXTURE_ANIMATION> texture;
    return texture;
}

VECTOR3 GetTranslate() {
    const MATRIX4& m = NoiseMatrix();
    return VECTOR3{m.m[3][0], m.m[3][1], m.m[3][2]};
}

void SetTranslate(const VECTOR3& v) {
    MATRIX4& m = NoiseMatrix();
    m.m[3][0] = v.x, m.m[3][1] = v.y, m.m[3][2] = v.z;
}

// Reads the diagonal, which is the scale only while the matrix holds no rotation.
VECTOR3 GetScale() {
    const MATRIX4& m = NoiseMatrix();
    return VECTOR3{m.m[0][0], m.m[1][1], m.m[2][2]};
}

// The matrix becomes a scale; the translation is kept.
void SetScale(const VECTOR3& v) {
    const VECTOR3 translation = GetTranslate();
    NoiseMatrix().SetScale(v);
    SetTranslate(translation);
}

// Releases the texture at the engine's finalization event instead of leaving it to static
// destruction at program exit.
class NOISE_REACTOR : public subscriber2<RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT> {
public:
    void OnEvent(RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT*) override { NoiseTexture().reset(); }
};

WAKEUP<NOISE_REACTOR, 1> noiseReactor;

}  // namespace

// The pointer is to the shared matrix itself, so writing through it changes the settings for every
// user.
MATRIX4* GetPodloShaderMatrix() {
    return &NoiseMatrix();
}

// The pointer is borrowed and becomes invalid when the texture is replaced or dropped.
TEXTURE_ANIMATION* GetPodloShaderNoiseTexture() {
    return NoiseTexture().get();
}

void SetPodloShaderNoiseTexture(const CORE::STRING& name) {
    if (name.IsEmpty()) {
        NoiseTexture().reset();
        return;
    }
    try {
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = name;
        // The prototype is found and the new animation built before reset deletes the old one, so
        // a CORE::Exception leaves the old texture in use.
        NoiseTexture().reset(new TEXTURE_ANIMATION(TEXTURE_ANIMATION::FindPrototype(desc)));
    } catch (const CORE::Exception& error) {
        CONSOLE::Printf("%s", error.Describe().c_str());
    }
}

void RegisterPodloShaderVariables() {
    CONSOLE::RegisterVariable("podloshader_translate", "",
                              CONSOLE::BIFUNCTIONAL_VECTOR3_WRAPPER(SetTranslate, GetTranslate), 1, 0);
    CONSOLE::RegisterVariable("podloshader_scale", "",
                              CONSOLE::BIFUNCTIONAL_VECTOR3_WRAPPER(SetScale, GetScale), 1, 0);
    CONSOLE::RegisterVariable("podloshader_noisetexname", "",
                              CONSOLE::CALL_WRAPPER1(SetPodloShaderNoiseTexture), 1, 0);
}

void UnregisterPodloShaderVariables() {
    // The wildcard covers the three entries registered above.
    CONSOLE::UnregisterVariables("podloshader_*");
    NoiseTexture().reset();
}
