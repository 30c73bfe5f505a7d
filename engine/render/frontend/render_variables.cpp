/*
 * Ties console names to the render settings: most names point directly at fields of one shared
 * RENDER_VARIABLES, so a console change is seen at the next read. The two heap variables go
 * through functions to the backlog manager instead. Registration names each variable singly, while
 * removal works by patterns, so both lists have to be kept in agreement.
 */
#include "render/frontend/render_variables.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "render/device/backlog.h"

namespace RENDER {

// The object is created with its defaults on first use, so the values can be read before
// registration and after removal.
RENDER_VARIABLES& GetRenderVariables() {
    static RENDER_VARIABLES variables;
    return variables;
}

}  // namespace RENDER

namespace {

using namespace CONSOLE;

// The wrapper is built around the target's address, so the target must live as long as the
// registration; the fields passed below belong to a static object.
void Switch(const char* name, int* target, int saved = 0) {
    RegisterVariable(name, "", BOOL_WRAPPER(target), saved);
}
void Float(const char* name, float* target, int saved = 0) {
    RegisterVariable(name, "", FP_NUMERIC_WRAPPER<float>(target), saved);
}
void Integer(const char* name, int* target, int saved = 0) {
    RegisterVariable(name, "", INTEGRAL_NUMERIC_WRAPPER<int>(target), saved);
}

void SetHeapSize(int size) {
    RENDER::GetBacklogManager().SetHeapSize(size);
}
int GetHeapSize() {
    return RENDER::GetBacklogManager().GetHeapSize();
}
// Accepts and discards a written value, because the allocated amount is a measurement and can only
// be read.
void IgnoreAllocated(int) {}
int GetAllocated() {
    return RENDER::GetBacklogManager().GetAllocated();
}

// Each registered name must match an entry here, or it would stay in the console after removal.
// For example, r_* covers r_norefl as well as r_backlog_heapsize, and novops* covers the two
// automatic detail variables.
const char* const kPatterns[] = {
    "objects",    "terrain",           "particles",       "noclip",     "phong",           "novops*",
    "r_*",        "particle_clipping", "farsh_triangles", "particle_*", "always_try_clip", "enable_lighting",
    "process_mm", "dont_calcoa"};

}  // namespace

void RegisterRenderVariables() {
    RENDER::RENDER_VARIABLES& v = RENDER::GetRenderVariables();
    Switch("objects", &v.objects);
    Switch("terrain", &v.terrain);
    Switch("particles", &v.particles);
    Switch("noclip", &v.noclip);
    Switch("novops", &v.novops);
    Switch(RENDER::kNovopsAutoEnableVariable, &v.novopsAutoEnable);
    Float(RENDER::kNovopsAutoDistanceVariable, &v.novopsAutoDistance);
    Float("r_zclearvalue", &v.zClearValue, 1);
    Switch("r_norefl", &v.noRefl);
    Switch("r_nogloss", &v.noGloss);
    Float("r_phong_strength", &v.phongStrength);
    Float("r_phong_shininess", &v.phongShininess);
    Switch("r_nofiltercolor", &v.noFilterColor);
    Switch("r_noterrainfilterblends", &v.noTerrainFilterBlends);
    Integer("r_maxvertexlights", &v.maxVertexLights);
    Switch("particle_clipping", &v.particleClipping);
    Switch("farsh_triangles", &v.farshTriangles);
    Float("particle_max_radius", &v.particleMaxRadius, 1);
    Float("particle_kill_distance", &v.particleKillDistance, 1);
    Float("particle_max_square", &v.particleMaxSquare, 1);
    Switch("always_try_clip", &v.alwaysTryClip);
    Switch("enable_lighting", &v.enableLighting);
    Switch("process_mm", &v.processMM);
    Switch("dont_calcoa", &v.dontCalcOA);
    Integer("r_backlog_recreate_frames", &v.backlogRecreateFrames, 1);
    // The heap size has no field in RENDER_VARIABLES: reading and writing both go to the manager,
    // which holds the only value.
    RegisterVariable("r_backlog_heapsize", "",
                     BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<int>(&SetHeapSize, &GetHeapSize), 1);
    RegisterVariable("r_backlog_allocated", "",
                     BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<int>(&IgnoreAllocated, &GetAllocated), 1);
}

void UnregisterRenderVariables() {
    for (const char* pattern : kPatterns) UnregisterVariables(pattern);
}
