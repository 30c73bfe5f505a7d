/*
 * Passes text parameters to a single text holder, which the multi-line window reuses for each line
 * by storing that line as "text0" just before drawing it.
 */
#include "gui/widgets/static_texts.h"

#include <cstdio>

namespace GUI {

void StoreAndApply(UIWND& window, const CORE::STRING& name, const CORE::STRING& text) {
    if (SetParam(window.params, name, any2(text)))
        window.SetParameterInFolder(name, any2(text));
}

void UIStaticText::SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) {
    holder.SetParameter(key, any2(value), "", "0");
}

void UIMultilineStaticText::Draw(const MATRIX4& m, float opacity) {
    CORE::ARRAY<CORE::STRING> lines;
    CORE::STRING line;
    while (GetParam(params, CORE::STRING().Format("text%d", lines.Count() + 1), line, 0)) lines.Add(line);
    // Also keeps the height below from being divided by zero.
    if (lines.IsEmpty())
        return;
    VECTOR3 border{0, 0, 0};
    std::sscanf(GetParamDefault(params, "border1", "(0,0,0)").c_str(), "(%f,%f,%f)", &border.x, &border.y,
                &border.z);
    // The lines share what the top and bottom margins leave: a border.y of 0.1 and three lines
    // give 1.8 / 3 = 0.6 each.
    const float height = (2 - 2 * border.y) / static_cast<float>(lines.Count());
    float top = 1 - border.y;
    for (const CORE::STRING& text : lines) {
        // Must precede the draw, since the holder draws whatever text was last applied to it.
        StoreAndApply(*this, "text0", text);
        const VECTOR3 topLeft = TransformPoint(VECTOR3{border.x - 1, top, 0}, m);
        const VECTOR3 bottomRight = TransformPoint(VECTOR3{1 - border.x, top - height, 0}, m);
        holder.Draw(RectToMatrix(topLeft, bottomRight), opacity);
        top -= height;
    }
}

}  // namespace GUI
