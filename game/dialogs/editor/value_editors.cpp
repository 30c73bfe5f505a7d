/*
 * Builds two small edit windows that change one value of a selected control. Each constructor
 * places the window over a control, makes the edit box and hands it the present value through the
 * shared set-up function. When the edit ends, the box calls back the window's Apply, which writes
 * the typed text into the control in memory.
 */
#include "dialogs/editor/value_editors.h"

#include <cstdio>

#include "dialogs/editor/dialog_editor.h"
#include "dialogs/static_text.h"

namespace UI {

namespace {

// Applies the window's text at every end of the edit; 0 closes the window.
template <class WINDOW>
class EDITOR_INPUT : public EDIT_BOX_ {
public:
    explicit EDITOR_INPUT(WINDOW* window) : EDIT_BOX_(1), window_(window) { owned = 1; }
    int OnChanged() override {
        window_->Apply();
        return 0;
    }

private:
    WINDOW* window_;
};

}  // namespace

// The box takes its size from the window, so the window needs its own rectangle before this call.
void SetUpEditorInput(DIALOG& window, EDIT_BOX_& input, const char* text) {
    input.SetRect(RECT{0, 0, window.right - window.left, window.bottom - window.top});
    input.thickness = 1;
    input.thicknessInPixels = 1;
    input.commitEnabled = 1;
    input.commitByKeyCode = 0;
    input.commitKey = 13;
    input.lineBreakEnabled = 0;
    input.textColour = 2;
    input.paragraphIndent = 0;
    input.text = text;
    // Counts the text just assigned, so typing goes on behind the last character.
    input.caret = input.CharCount();
    window.SetFocus(&input);
}

SET_COLOR_EDITOR::SET_COLOR_EDITOR(BASE_CNTR* selection, CONTROL* menuButton)
    : DIALOG("SET_COLOR_EDITOR"), target(selection), button(menuButton) {
    SetRect(menuButton->ScreenRect());
    input = new EDITOR_INPUT<SET_COLOR_EDITOR>(this);
    const std::uint32_t c = target->colour;
    char text[64];
    // Alpha is the top byte but goes last in the text: 0x80FF4020 reads "255,64,32,128".
    std::snprintf(text, sizeof text, "%u,%u,%u,%u", (c >> 16) & 0xFFu, (c >> 8) & 0xFFu, c & 0xFFu, c >> 24);
    SetUpEditorInput(*this, *input, text);
}

void SET_COLOR_EDITOR::Apply() {
    target->colour = ParseEditorColour(input->text.c_str());
}

SET_TEXT_EDITOR::SET_TEXT_EDITOR(BASE_CNTR* selection) : DIALOG("SET_TEXT_EDITOR"), target(selection) {
    SetRect(selection->ScreenRect());
    input = new EDITOR_INPUT<SET_TEXT_EDITOR>(this);
    auto* label = dynamic_cast<STATIC_TEXT*>(target);
    SetUpEditorInput(*this, *input, label != nullptr ? label->GetTrimmedText().c_str() : "");
}

void SET_TEXT_EDITOR::Apply() {
    // A selection that is no static text opened with an empty box, and is left unchanged here.
    if (auto* label = dynamic_cast<STATIC_TEXT*>(target); label != nullptr)
        label->SetText(input->text.c_str());
}

}  // namespace UI
