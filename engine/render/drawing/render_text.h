#pragma once

// Text drawing by font name: GetFont answers a counted font handle,
// DrawLayout lays a text block out in a rectangle and draws it. The work is
// done by the installed TEXT_DRAWER; without one fonts are bare handles and
// nothing is drawn (a missing font is the drawer's to handle).
//
//     RENDER_TEXT::PARAMS params;
//     params.font = RENDER_TEXT::GetFont("test666");
//     RENDER_TEXT::DrawLayout("Total: 3.2 ms\n", RENDER_TEXT::RECT{-1, 1, 1, -1, 0}, params);

#include <cstdint>

#include "core/maths/vector.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace RENDER_TEXT {

class FONT : public REFERENCEABLE {
public:
    explicit FONT(const CORE::STRING& fontName) : name(fontName) {}
    CORE::STRING name;
};

// Normalised screen coordinates (y up) and a depth.
struct RECT {
    float left, top, right, bottom, depth;
};

// Alignment codes of layout[1] (horizontal) and layout[2] (vertical).
enum ALIGN : std::int32_t { ALIGN_CENTRE = 1, ALIGN_FAR = 3 };

struct PARAMS {
    GCPTR<FONT> font;
    float red = 1, green = 1, blue = 1, alpha = 1;
    float size1 = 1, size2 = 1;
    std::int32_t layout[10] = {};
};

class TEXT_DRAWER {
public:
    virtual ~TEXT_DRAWER() = default;
    virtual GCPTR<FONT> GetFont(const CORE::STRING& name) = 0;
    // Answers the end position of the text.
    virtual VECTOR3 DrawLayout(const CORE::STRING& text, const RECT& rect, const PARAMS& params) = 0;
};

// Installs the drawer (not owned); null restores the default.
void SetDrawer(TEXT_DRAWER* drawer);

GCPTR<FONT> GetFont(const CORE::STRING& name);
VECTOR3 DrawLayout(const CORE::STRING& text, const RECT& rect, const PARAMS& params);

}  // namespace RENDER_TEXT
