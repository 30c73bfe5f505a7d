/*
 * Describes the open dialogs and the display as JSON lines. ScreenLine names the whole dialog
 * stack but reads controls from the top dialog only, through helpers that each walk its control
 * list and join the matches into one string. DisplayLine reports the renderer and screen size and
 * takes the closed console's notices from ConsoleNotices. The separators are not escaped inside
 * names or texts, so the joined strings are meant for reading and comparing.
 */
#include "testbed/screen_probe.h"

#include "console/keys/input_path.h"
#include "console/output/console_output.h"
#include "console/output/edit_line.h"
#include "dialogs/control.h"
#include "dialogs/controls/combo_box.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/static_text.h"
#include "hud/map_view.h"
#include "render/frontend/render_frontend.h"
#include "testbed/json_line.h"

namespace TESTBED {
namespace {

// The top dialog's list boxes: "NAME=row|row;NAME=..." with a row's filled
// cells joined by blanks.
std::string ListRows(const UI::DIALOG& dialog) {
    // Hidden and disabled list boxes are listed too, as neither flag is tested here.
    std::string out;
    for (const UI::CONTROL* control : dialog.controls) {
        const auto* list = dynamic_cast<const UI::LIST_BOX*>(control);
        if (list == nullptr)
            continue;
        if (!out.empty())
            out += ";";
        out += std::string(list->name.c_str()) + "=";
        // The bar is written even around a row whose cells are all empty, so a row's place in the
        // text matches its index: rows "A", empty and "B" give "A||B".
        for (int r = 0; r < list->Count(); ++r) {
            if (r > 0)
                out += "|";
            std::string row;
            // Empty cells add no blank: cells "A", empty and "B" give "A B".
            for (const CORE::STRING& cell : list->elements[r].texts)
                if (!cell.IsEmpty())
                    row += (row.empty() ? "" : " ") + std::string(cell.c_str());
            out += row;
        }
    }
    return out;
}

// The top dialog's combo boxes: "NAME=shown text;NAME=...".
std::string ComboTexts(const UI::DIALOG& dialog) {
    std::string out;
    for (const UI::CONTROL* control : dialog.controls) {
        const auto* combo = dynamic_cast<const UI::COMBO_BOX*>(control);
        if (combo == nullptr)
            continue;
        if (!out.empty())
            out += ";";
        // A combo box with no text still appears, as its name and an equals sign.
        out += std::string(combo->name.c_str()) + "=" + combo->GetText().c_str();
    }
    return out;
}

// The top dialog's shown controls that are enabled: "NAME|NAME|...".
std::string LiveControls(const UI::DIALOG& dialog) {
    std::string out;
    for (const UI::CONTROL* control : dialog.controls)
        if (control->visible && control->enabled)
            out += (out.empty() ? "" : "|") + std::string(control->name.c_str());
    return out;
}

// The top dialog's shown static texts that say something: "NAME=text|...".
std::string ShownTexts(const UI::DIALOG& dialog) {
    std::string out;
    for (const UI::CONTROL* control : dialog.controls) {
        const auto* text = dynamic_cast<const UI::STATIC_TEXT*>(control);
        // The null test must come first, as the cast gives null for every control that is not a
        // static text.
        if (text == nullptr || !text->visible || text->GetText().IsEmpty())
            continue;
        out += (out.empty() ? "" : "|") + std::string(text->name.c_str()) + "=" + text->GetText().c_str();
    }
    return out;
}

}  // namespace

std::string ScreenLine(int frame) {
    const CORE::ARRAY<UI::DIALOG*>& stack = UI::DialogStack();
    // ProbeLines leaves the screen line out when it gets an empty string, and the top dialog's
    // index below needs at least one entry.
    if (stack.IsEmpty())
        return {};
    std::string names;
    // The last entry is the top dialog, so walking backwards puts it first: a stack of A, then B
    // on top, is written "B,A".
    for (int i = stack.Count() - 1; i >= 0; --i) {
        if (!names.empty())
            names += ",";
        names += stack[i]->name.c_str();
    }
    const UI::DIALOG& top = *stack[stack.Count() - 1];
    // Null when no control has the focus; it is then written as an empty name.
    const UI::CONTROL* focused = top.focused;
    JSON_LINE line;
    line.Whole("frame", frame)
        .Text("kind", "screen")
        .Text("stack", names)
        .Text("focused", focused != nullptr ? focused->name.c_str() : "")
        .Text("lists", ListRows(top))
        .Text("combos", ComboTexts(top))
        .Whole("enabled", top.enabled)
        .Text("live", LiveControls(top))
        .Text("texts", ShownTexts(top))
        .Whole("blinkAirfield", MAPI::MapState().blinkAirfield)
        .Whole("blinkColour", MAPI::MapState().blinkColour);
    return line.Done();
}

// The console's notices drawn over the game while it is closed, joined by
// "|", and their count.
std::string ConsoleNotices(int& count) {
    std::string shown;
    // Set before the early return, so the caller reads 0 when the console is open or its input
    // path is not.
    count = 0;
    if (!CONSOLE::IsInputPathOpen() || CONSOLE::IsOpen())
        return shown;
    for (int i = 0; i < CONSOLE::GetLineCount(); ++i) {
        const CONSOLE::CONSOLESTRING& line = CONSOLE::GetLine(i);
        if (line.shownWhenClosed == 0 || line.text.IsEmpty())
            continue;
        // The postfix increment counts the notice and also picks the separator: the first one sees
        // 0 and gets no bar, the second sees 1 and gets one.
        shown += (count++ > 0 ? "|" : "") + std::string(line.text.c_str());
    }
    return shown;
}

std::string DisplayLine(int frame) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    const RENDER::SCREEN_RECT& screen = RENDER::GetScreenRect();
    JSON_LINE line;
    // Without a renderer the name is empty, the mode is -2 and water is 0; the null test in each
    // expression keeps the renderer from being read. Width and height come from the screen
    // rectangle either way.
    line.Whole("frame", frame)
        .Text("kind", "display")
        .Text("render", renderer != nullptr ? renderer->name.c_str() : "")
        .Whole("mode", renderer != nullptr ? RENDER::GetModeIndex() : -2)
        .Whole("width", screen.right - screen.left)
        .Whole("height", screen.bottom - screen.top)
        .Whole("water", renderer != nullptr && renderer->IsWaterEnabled() ? 1 : 0);
    int notices = 0;
    // Called before the fields are written, because it fills the count as well as returning the
    // text.
    const std::string shown = ConsoleNotices(notices);
    line.Whole("consoleNotices", notices).Text("consoleShown", shown);
    return line.Done();
}

}  // namespace TESTBED
