// The scene's text seam (scene/render_text.h) drawn with the fonts of the
// font table: a font handle names a table font, a layout is drawn in its
// rectangle with escapes. A name no font folder holds draws nothing.

#include "core/runtime/wakeup.h"
#include "gui/fonts/font_table.h"
#include "gui/fonts/text_layout.h"
#include "render/drawing/render_text.h"

namespace RENDER_TEXT {

namespace {

// The seam's parameters are the text style word for word.
TEXT_STYLE StyleOf(const PARAMS& params, const GCPTR<FONT2>& font) {
    TEXT_STYLE style;
    style.font = font;
    style.red = params.red;
    style.green = params.green;
    style.blue = params.blue;
    style.alpha = params.alpha;
    style.size = params.size1;
    style.aspect = params.size2;
    const std::int32_t* words = params.layout;
    style.fixedSize = words[0];
    style.horizontal = words[1];
    style.vertical = words[2];
    style.depthTest = words[3];
    style.depthWrite = words[4];
    style.sourceBlend = words[5];
    style.destinationBlend = words[6];
    style.reserved = words[7];
    style.deferred = words[8];
    style.clip = words[9];
    return style;
}

class FONT_TABLE_DRAWER : public TEXT_DRAWER {
public:
    FONT_TABLE_DRAWER() { SetDrawer(this); }
    ~FONT_TABLE_DRAWER() override { SetDrawer(nullptr); }

    GCPTR<FONT> GetFont(const CORE::STRING& name) override { return GCPTR<FONT>(new FONT(name)); }

    VECTOR3 DrawLayout(const CORE::STRING& text, const RECT& rect, const PARAMS& params) override {
        const VECTOR3 corner{rect.left, rect.top, rect.depth};
        if (!params.font)
            return corner;
        const int index = FindOrLoadFont(params.font->name, false);
        if (index < 0)
            return corner;
        const TEXT_RECT box{rect.left, rect.top, rect.right, rect.bottom, rect.depth};
        return DrawTextInRect(text.c_str(), box, StyleOf(params, FontAt(index)));
    }
};

WAKEUP<FONT_TABLE_DRAWER, 0> drawer;

}  // namespace

}  // namespace RENDER_TEXT
