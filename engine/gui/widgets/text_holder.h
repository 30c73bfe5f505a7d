#pragma once

// The text of a window and how it looks: text, font, size, colour,
// alignment, margins, the caret of an editing control and the number of
// characters shown around it. Set from named parameters ("font", "text",
// "fontsize" ...) with a prefix and suffix the window chooses, and drawn into
// the window's square through the text layout.

#include "core/maths/matrix.h"
#include "core/text/strings.h"
#include "gui/fonts/font2.h"
#include "gui/windows/any2.h"

namespace GUI {

class UITextHolder {
public:
    UITextHolder();

    // The values a description starts from; maxChars and firstShown stay.
    void Reset();
    // Applies the parameter when its name (case ignored) is prefix + key +
    // suffix for one of the keys and the value is a text: 1, else 0. Every
    // call clears the style's deferred flag.
    int SetParameter(const CORE::STRING& name, const any2& value, const CORE::STRING& prefix,
                     const CORE::STRING& suffix);
    // The text as drawn: starred in asterisk mode, the caret pulled back to
    // the end, the start dropped to follow the caret when maxChars is
    // positive, and the caret mark "^c;" inserted.
    CORE::STRING ShownText();
    // Draws the shown text into the square transformed by m, inside the
    // border margins. The opacity is not used.
    void Draw(const MATRIX4& m, float opacity);

    int caret = -1;
    CORE::STRING text;
    CORE::STRING fontName = "test";
    VECTOR3 border{0, 0, 0};
    int clip = 0;
    int asteriskMode = 0;
    // The style's font is looked up by fontName when first drawn.
    RENDER_TEXT::TEXT_STYLE style;
    int maxChars = 0;
    int firstShown = 0;
};

// The index of the key for which name (case ignored) is prefix + key +
// suffix, or count when none is.
int FindComposedKey(const CORE::STRING& name, const CORE::STRING& prefix, const CORE::STRING& suffix,
                    const char* const* keys, int count);

// "0xRRGGBB" (exactly eight characters; other characters in a digit's place
// count as 0) or "(%d,%d,%d)", each channel divided by 255. A text of
// neither form gives previous.
VECTOR3 ParseColor(const CORE::STRING& text, const VECTOR3& previous = VECTOR3{0, 0, 0});
// "left"/"top" 0, "center" 1, "justify" 2, "right"/"bottom" 3 (case
// ignored); another text prints "%s: unknown alignment type" and gives 0.
int ParseAlignment(const CORE::STRING& text);

}  // namespace GUI
