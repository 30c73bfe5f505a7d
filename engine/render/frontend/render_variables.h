#pragma once

// The render console variables. RegisterRenderVariables enters them at
// start-up (the application calls it); UnregisterRenderVariables removes them
// by their name patterns. The values live in RENDER::GetRenderVariables()
// whether registered or not.

namespace RENDER {

// The names under which the world's loader switches the automatic detail
// limit on and sets its distance.
inline constexpr const char* kNovopsAutoEnableVariable = "novops_auto_enable";
inline constexpr const char* kNovopsAutoDistanceVariable = "novops_auto_distance";

struct RENDER_VARIABLES {
    int objects = 1;
    int terrain = 1;
    int particles = 1;
    int noclip = 0;
    int novops = 0;
    int novopsAutoEnable = 0;
    float novopsAutoDistance = 0.0f;
    float zClearValue = 1.0f;  // r_zclearvalue
    int noRefl = 0;            // r_norefl
    int noGloss = 0;           // r_nogloss
    float phongStrength = 1.0f;
    float phongShininess = 0.5f;
    int noFilterColor = 0;
    int noTerrainFilterBlends = 0;
    int maxVertexLights = 0;  // r_maxvertexlights
    int particleClipping = 1;
    int farshTriangles = 0;
    float particleMaxRadius = 0.4f;
    float particleKillDistance = 10.0f;
    float particleMaxSquare = 8.666f;
    int alwaysTryClip = 0;
    int enableLighting = 1;
    int processMM = 1;
    int dontCalcOA = 0;
    int backlogRecreateFrames = 5;  // r_backlog_recreate_frames
    // Registered by the renderer under kludge_*, read by the scene model.
    int kludgeNopc = 0;  // kludge_nopc: no controller step
    int kludgeNorm = 0;  // kludge_norm: meshes draw nothing
};

RENDER_VARIABLES& GetRenderVariables();

}  // namespace RENDER

void RegisterRenderVariables();
void UnregisterRenderVariables();
