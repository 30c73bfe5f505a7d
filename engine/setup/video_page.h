#pragma once

// The "Video" setup page (dialog 6101): the renderer, its display mode and
// the texture options. It shows the held choices (render name, mode index and
// render settings, by reference) and writes the user's choices back when the
// sheet applies; the choices take effect at the initialise event.

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "setup/page_controls.h"
#include "setup/render_setup.h"
#include "setup/setup_dialog.h"

namespace SETUP_DIALOG {

class RENDER_SELECT2 : public PROPERTY_PAGE {
public:
    static constexpr int kTemplate = 6101;

    // Registers the page (AddPage).
    RENDER_SELECT2(CORE::STRING& renderName, int& modeIndex, RENDER::SETTINGS& settings);

    int GetTemplate() const override { return kTemplate; }
    double GetOrder() const override { return 1.0; }
    CORE::STRING GetTitle() const override { return "Video"; }
    void Fill() override;

    // ---- user changes ----
    // A new render: the whole page for it, mode 0, window mode off.
    void SelectRender(int index);
    void SelectResolution(int index);
    void SelectDepth(int index);
    void SelectRefresh(int index);
    void SetWindowMode(int checked);
    void SetDisableReflections(int checked);
    // Any other check box of the page.
    void SetCheck(CHECK& box, int checked);
    // Any other list of the page.
    void SelectItem(COMBO& list, int index);

    // The page's current display mode (index into the render's modes, -1 none).
    int GetCurrentMode() const { return currentMode_; }

    // ---- controls ----
    COMBO renderNames;        // 61000 "Render name:"
    COMBO resolutions;        // 1001 "Display mode:"
    COMBO depths;             // 1003 "Depth color"
    COMBO refreshRates;       // 1004 "Refresh rate"
    CHECK windowMode;         // 61002 "Window mode"
    CHECK noReflections;      // 61022 "Disable reflections and Phong"
    CHECK noGlossiness;       // 61023 "Disable glossiness maps"
    CHECK noVSync;            // 61024 "Disable VSYNC"
    CHECK noS3TC;             // 61025 "Disable S3TC texture compression"
    CHECK tripleBuffering;    // 61032 "Triple buffering"
    CHECK noStencil;          // 61033 "Disable stencil buffer"
    CHECK noBackBufferLocks;  // 61034 "Disable backbuffer locks"
    CHECK force16Bit;         // 61035 "Force 16-bit textures"
    CHECK eyeDistanceFog;     // 61036 "Eye distance fog calculation"
    COMBO textureSizes;       // 31005 "Maximal texture size:"
    COMBO filters;            // 31006 "Default texture filter:"
    COMBO anisotropies;       // 31007 "Maximal texture anisotropy:"
    COMBO textureUnits;       // 31009 "Texture units in use:"
    COMBO vertexLights;       // 31010 "Max active vertex lights:"

protected:
    void Store() override;

private:
    const RENDER::INTERFACE_ENTRY* SelectedRender() const;
    void FillRender(int renderIndex, int modeIndex, int windowModeOn);
    void FillResolutions();
    void FillDepths();
    void FillRefreshRates();
    void FillOptions();
    void UpdateModeListsEnabled();

    CORE::STRING& renderName_;
    int& modeIndex_;
    RENDER::SETTINGS& settings_;
    int currentMode_ = -1;
    // Per list entry: the width and height, the depth, the mode index.
    CORE::ARRAY<int> resolutionWidths_;
    CORE::ARRAY<int> resolutionHeights_;
    CORE::ARRAY<int> depthValues_;
    CORE::ARRAY<int> refreshModes_;
};

}  // namespace SETUP_DIALOG
