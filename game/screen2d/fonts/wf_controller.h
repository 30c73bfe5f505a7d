#pragma once

// A diagnostic of the Windows fonts: a world controller that draws a sample
// line in the font "WFont" each time the world runs its controllers, and the
// console items that add and remove it ("wf_add", "wf_remove") and set the
// sample's visibility and size ("wf_show", "wf_font_size"). The fonts come
// from the installed font table; without one (or without "WFont") nothing is
// drawn.

#include "core/runtime/controller.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "core/text/wstring.h"
#include "scene/view/world.h"

// How a line of a Windows font is drawn.
struct WF_DRAW_REQUEST {
    float red = 1, green = 1, blue = 1, alpha = 1;
    float scale = 1;
    float secondScale = 1;
    bool depthCompare = false;
    bool depthWrite = false;
    int sourceBlend = 5;
    int destinationBlend = 6;
    int thirdBlend = 2;
    bool batch = false;
    bool clip = false;
    // Position in normalised screen coordinates and depth.
    float x = 0, y = 0, z = 0;
    // Clip values.
    float clipLeft = 0, clipTop = 0;
};

class WF_FONT : public REFERENCEABLE {
public:
    // Pixel height of a line at the scale.
    virtual float GetHeight(float scale) const = 0;
    virtual void DrawWide(const CORE::WSTRING& text, const WF_DRAW_REQUEST& request) = 0;
};

// The table of loaded Windows fonts, by name.
class WF_FONT_TABLE {
public:
    virtual ~WF_FONT_TABLE() = default;
    // Null for an unknown name.
    virtual GCPTR<WF_FONT> GetFont(const CORE::STRING& name) = 0;
};

// Installs the font table (not owned); null: none.
void SetWindowsFontTable(WF_FONT_TABLE* table);

class WF_CONTROLLER : public CONTROLLERQ<WF_CONTROLLER, WORLD, WORLDPROCESSEXID> {
public:
    static constexpr const char kClassName[] = "WF_CONTROLLER";
    static constexpr const char kTypeName[] = "WF_CONTROLLER";

    // Draws the sample when "wf_show" is on; always answers 1.
    int Process(WORLD& world) override;
};

// Registers the four console items while at least one instance lives (one
// is made at start-up level 0).
class WF_CONTROLLER_CONSOLE_HELPER {
public:
    WF_CONTROLLER_CONSOLE_HELPER();
    WF_CONTROLLER_CONSOLE_HELPER(const WF_CONTROLLER_CONSOLE_HELPER&) = delete;
    WF_CONTROLLER_CONSOLE_HELPER& operator=(const WF_CONTROLLER_CONSOLE_HELPER&) = delete;
    ~WF_CONTROLLER_CONSOLE_HELPER();
};

// Registers the four console items afresh (what the first helper does).
void RegisterWfConsoleItems();

// The console items' effects, on the current world.
void WfAdd();
void WfRemove();
void WfSetShow(int on);
int WfGetShow();
float& WfFontSize();
// The line advance of the last sample drawn (height x y-pixel-scale x size).
float WfLastLineAdvance();
