#pragma once

// The console variables of the Direct3D 8 renderer and its shaders. Their
// values live here for the whole program; the first live interface
// registers them and the last one to go removes them ("r_phong_enabled",
// "r_gloss_brightening", "d8_*", "kludge_*").

namespace RENDER {

struct D8_VARIABLES {
    int phongEnabled = 1;
    float glossBrightening = 0.0f;
    float glossBias = -1.0f;
    int minVssg = 0;
    int fastSsg = 0;
    int linearTrilinear = 1;
    int cartoon = 0;
    int silDraw = 0;
    float line = 3.0f;
    int deviceLost = 0;  // "d8_devlost": reset at the next Present
    int filterMode = 0;
    int filterType = 0;
    int filters = 0;
    int shaders = 1;
    float waterRefl = 0.9f;
    float waterBumpScale = 13.8f;
    float waterDiffScale = 1.0f;
    int waterZBias = 2;
    int terrainZBias = 0;
    float waterBumpBias = 0.0f;
    float waterDiffBias = 0.0f;
    float waterReflBias = 0.0f;
    float tangentXYAngle = -90.0f;
    float waterAmbient[3] = {0.1f, 0.1f, 0.1f};
    int allowBackBufferLocks = 1;  // "kludge_abbl"
    int noDeviceGeometrics = 0;    // "kludge_nor8"
};

D8_VARIABLES& GetD8Variables();

// Counted by the interfaces' constructor and destructor.
void RegisterD8Variables();
void UnregisterD8Variables();
int GetD8InterfaceCount();

}  // namespace RENDER
