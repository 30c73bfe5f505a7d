#pragma once

// Text windows: the static text (one text holder, parameters with the
// suffix "0": "text0", "font0", "color0" ...) and the multi-line static text,
// which stacks its lines "text1", "text2", ... (up to the first missing
// number) inside the margins "border1", each drawn with the holder's look.

#include "gui/widgets/text_holder.h"
#include "gui/windows/ui_window.h"

namespace GUI {

class UIStaticText : public UIWND {
public:
    using UIWND::UIWND;

    CORE::STRING GetTypeName() const override { return "GUI_STATICTEXT8"; }
    UIWND* Clone() const override { return new UIStaticText(*this); }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override;
    void ResetParameters() override { holder.Reset(); }
    void Draw(const MATRIX4& m, float opacity) override { holder.Draw(m, opacity); }
    CORE::STRING GetButtonName() const override { return "mouse1"; }

    UITextHolder holder;
};

class UIMultilineStaticText : public UIStaticText {
public:
    using UIStaticText::UIStaticText;

    CORE::STRING GetTypeName() const override { return "GUI_MULTILINESTATICTEXT8"; }
    UIWND* Clone() const override { return new UIMultilineStaticText(*this); }
    // Each line is stored as "text0" (applied when it changed) and drawn in
    // its own strip; afterwards "text0" holds the last line.
    void Draw(const MATRIX4& m, float opacity) override;
};

// Stores the text as the window's parameter and, when the stored value
// changed, applies it in the window's folder.
void StoreAndApply(UIWND& window, const CORE::STRING& name, const CORE::STRING& text);

}  // namespace GUI
