// The multi-line edit box's text (typed, or set by a screen): any bytes
// (up to the first zero) laid out in the Japanese setting and outside it
// (the first byte chooses the setting and the text width), with the caret
// anywhere and every caret key pressed; the same bytes read as the dialog
// editor's colour text. The lines must follow each other in order within
// the text, the caret stay within it, and the layout end.

#include <string>

#include "dialog_text_input.h"
#include "dialogs/controls/multiline_edit_box.h"
#include "dialogs/dialog.h"
#include "dialogs/drawing.h"
#include "dialogs/editor/dialog_editor.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "fuzz_engine.h"

using FUZZ::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    UI_TESTING::RECORDING_HOST host;
    const FUZZ::DIALOG_TEXT_INPUT input(data, size);
    const std::string& text = input.text;
    const int width = 12 + input.widthSteps * 4;
    UI::ParseEditorColour(text.c_str());

    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* box = new UI::EDIT_BOX_(UI::RECT{10, 10, 10 + width, 209}, 1);
    box->owned = 1;
    box->text = text.c_str();
    const int count = box->CharCount();
    box->caret = static_cast<int>(size % static_cast<std::size_t>(count + 1));
    for (const int key : {0, 72, 80, 75, 77, 14, 83, 71, 79, 80, 72}) {
        if (key != 0) {
            box->OnKeyDown(key, 1);
            box->OnKeyUp(key, 1);
        }
        box->Draw();
        const int n = box->CharCount();
        Check(box->caret >= 0 && box->caret <= n);
        const auto& lines = box->Lines();
        Check(lines.Count() >= 1 && lines.Count() <= n + 1);
        int previousEnd = 0;
        for (const UI::EDIT_BOX_::LINE& line : lines) {
            Check(line.start >= previousEnd && line.start <= previousEnd + 1);
            Check(line.end >= line.start && line.end <= n);
            previousEnd = line.end;
        }
        Check(lines[0].start == 0 && lines.Last().end == n);
        Check(box->CaretLine() >= 0 && box->CaretLine() < lines.Count());
    }
    return 0;
}
