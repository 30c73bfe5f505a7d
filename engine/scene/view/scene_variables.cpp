/*
 * Holds the one set of scene and logo settings and ties it to the console. Numeric and flag items
 * write straight into the shared struct, while the two logo names go through setters that rebuild
 * the logo animation. ReloadLogo replaces the renderer's logo pointer, so the names must be stored
 * before it runs.
 */
#include "scene/view/scene_variables.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/runtime/exception.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"

SCENE_VARIABLES& GetSceneVariables() {
    // Built on the first call and never moved, which the field addresses given to the console
    // wrappers rely on.
    static SCENE_VARIABLES variables;
    return variables;
}

namespace {

void SetLogoTexture(const CORE::STRING& name) {
    GetSceneVariables().logoTexture = name;
    ReloadLogo();
}

void SetLogoOpacity(const CORE::STRING& name) {
    GetSceneVariables().logoOpacity = name;
    ReloadLogo();
}

}  // namespace

void ReloadLogo() {
    // A reference to the pointer itself, so the assignments below change what the renderer sees.
    // It is nulled before anything can return or throw; otherwise the next reload would delete the
    // same animation twice.
    TEXTURE_ANIMATION*& logo = RENDER::GetLogoAnimation();
    delete logo;
    logo = nullptr;
    const SCENE_VARIABLES& v = GetSceneVariables();
    // Pictures load only through a renderer.
    if ((v.logoTexture.IsEmpty() && v.logoOpacity.IsEmpty()) || RENDER::GetInterface() == nullptr)
        return;
    try {
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = v.logoTexture;
        desc.alphaName = v.logoOpacity;
        logo = TEXTURE_ANIMATION::Clone(&TEXTURE_ANIMATION::FindPrototype(desc));
    } catch (const CORE::Exception& error) {
        CONSOLE::Printf("%s\n", error.Message().c_str());
    }
}

void RegisterSceneVariables() {
    using namespace CONSOLE;
    SCENE_VARIABLES& v = GetSceneVariables();
    RegisterVariable("scene_robjectcompare_epsilon", "", FP_NUMERIC_WRAPPER<float>(&v.robjectCompareEpsilon));
    RegisterVariable("scene_objclipradius", "", FP_NUMERIC_WRAPPER<float>(&v.objClipRadius));
    RegisterVariable("scene_magicclipradiuscoef", "", FP_NUMERIC_WRAPPER<float>(&v.magicClipRadiusCoef));
    RegisterVariable("scene_dontprocessopacity", "", BOOL_WRAPPER(&v.dontProcessOpacity));
    RegisterVariable("scene_sort_robjects", "", BOOL_WRAPPER(&v.sortRobjects));
    RegisterVariable("logo_texture", "", CALL_WRAPPER1(&SetLogoTexture));
    RegisterVariable("logo_opacity", "", CALL_WRAPPER1(&SetLogoOpacity));
    RegisterVariable("logo_alpha", "", FP_NUMERIC_WRAPPER<float>(&v.logoAlpha));
    RegisterVariable("logo_rgb", "", FRGB_WRAPPER(v.logoRgb));
    RegisterVariable("logo_x", "", FP_NUMERIC_WRAPPER<float>(&v.logoX));
    RegisterVariable("logo_y", "", FP_NUMERIC_WRAPPER<float>(&v.logoY));
}

void UnregisterSceneVariables() {
    CONSOLE::UnregisterVariables("logo_*");
    CONSOLE::UnregisterVariables("scene_*");
    // Cleared directly, so no reload runs here. The numeric settings keep their last values for
    // the next registration.
    GetSceneVariables().logoTexture = "";
    GetSceneVariables().logoOpacity = "";
}
