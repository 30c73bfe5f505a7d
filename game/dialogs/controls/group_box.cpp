/*
 * Draws a frame with its caption set into a gap of the top edge. CaptionRect derives the gap from
 * the frame and the measured text; Process draws the frame, where DrawBorder leaves that gap open,
 * and then puts the caption into it. A left and right of -1 mean there is no caption, and the base
 * class then draws a closed frame.
 */
#include "dialogs/controls/group_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/units.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

}  // namespace

STATIC_TEXT_FOR_GROUP_BOX::STATIC_TEXT_FOR_GROUP_BOX() : STATIC_TEXT(0) {
    // Set directly, because Enable does nothing in this class.
    enabled = 0;
    colour = 0;
}

GROUP_BOX::GROUP_BOX(int registerIt) : BORDERED_CONTROL(registerIt) {
    Init();
}

GROUP_BOX::GROUP_BOX(const char* controlName) : BORDERED_CONTROL(controlName) {
    Init();
}

void GROUP_BOX::Init() {
    thickness = 1;
    thicknessInPixels = 1;
    caption.parent = parent;
}

int GROUP_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                       DEFINE_TABLE& defines) {
    if (Is(key, "TextString")) {
        std::string value = args[0] != nullptr ? args[0] : "";
        ReplaceCaretsWithSpaces(value.data());
        caption.SetText(value.c_str());
    } else if (Is(key, "FontNumber")) {
        caption.fontNumber = ArgInt(args[0]);
    } else if (Is(key, "TextColorNumber")) {
        caption.textColour = ArgInt(args[0]);
    } else if (Is(key, "Color")) {
        // A group box has no background.
    } else {
        return BORDERED_CONTROL::ReadKey(key, args, reader, defines);
    }
    return 1;
}

int GROUP_BOX::GetTextAreaWidth() const {
    const RECT r = GetRect();
    return (ClientToScreenX(r.right) - 2) - (ClientToScreenX(r.left) + 2);
}

// The strip is centred on the top edge, then shifted at full height into 0 to 599. With a text
// height of 14, an edge at 3 gives -4 to 11, moved to 0 to 15; an edge at 595 gives 588 to 603,
// moved to 584 to 599.
RECT GROUP_BOX::CaptionRect() const {
    if (caption.text.IsEmpty())
        return RECT{};
    const RECT r = GetRect();
    const int w = caption.GetTextWidth(caption.text.c_str());
    const int h = caption.GetTextHeight();
    RECT c;
    c.top = r.top - h / 2;
    c.bottom = r.top + h / 2 + 1;
    if (c.top < 0) {
        c.bottom += -c.top;
        c.top = 0;
    } else if (c.bottom >= 600) {
        c.top -= c.bottom - 599;
        c.bottom = 599;
    }
    c.left = r.left + 5;
    c.right = std::min(r.left + 8 + w, r.right - 5);
    return c;
}

void GROUP_BOX::Draw() {
    DrawBorder();
}

void GROUP_BOX::DrawBorder() {
    if (thickness == 0)
        return;
    const RECT c = CaptionRect();
    if (c.left == -1 && c.right == -1) {
        BORDERED_CONTROL::DrawBorder();
        return;
    }
    const float onePixelX = 2.0f / static_cast<float>(ScreenWidth());
    const float onePixelY = 2.0f / static_cast<float>(ScreenHeight());
    // The screen spans 2 NDC units. A thickness in dialog units is scaled over 799 steps, and at
    // least one pixel remains: thickness 1 gives 0 and is raised to onePixelX.
    const float bw = thicknessInPixels
                         ? static_cast<float>(thickness) * onePixelX
                         : std::max(static_cast<float>(thickness - 1) * 2.0f / 799.0f, onePixelX);
    const float bh = thicknessInPixels
                         ? static_cast<float>(thickness) * onePixelY
                         : std::max(static_cast<float>(thickness - 1) * 2.0f / 599.0f, onePixelY);
    const RECT s = ScreenRect();
    const float l = UnitsToNdcX(static_cast<float>(s.left));
    const float r = UnitsToNdcX(static_cast<float>(s.right));
    const float t = UnitsToNdcY(static_cast<float>(s.top));
    const float b = UnitsToNdcY(static_cast<float>(s.bottom));
    const float gapL = UnitsToNdcX(static_cast<float>(ClientToScreenX(c.left)));
    const float gapR = UnitsToNdcX(static_cast<float>(ClientToScreenX(c.right)));
    FillRectNdc(borderColour, l, t, l + bw, b);
    FillRectNdc(borderColour, r - bw, t, r, b);
    FillRectNdc(borderColour, l, b + bh, r, b);
    // Y grows upwards here, so t - bh lies below the top edge. The two pieces leave gapL to gapR
    // open.
    FillRectNdc(borderColour, l, t, gapL, t - bh);
    FillRectNdc(borderColour, gapR, t, r, t - bh);
}

void GROUP_BOX::Process(int) {
    if (!visible)
        return;
    Draw();
    const RECT c = CaptionRect();
    if (c.left == -1 && c.right == -1)
        return;
    // Parent and rectangle are renewed on each pass, so the caption follows a moved box or a
    // changed text.
    caption.parent = parent;
    caption.SetRect(RECT{c.left + 4, c.top, c.right, c.bottom});
    caption.Draw();
}

}  // namespace UI
