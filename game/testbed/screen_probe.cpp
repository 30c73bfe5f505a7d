#include "testbed/screen_probe.h"

#include "dialogs/control.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "testbed/json_line.h"

namespace TESTBED {

std::string ScreenLine(int frame) {
    const CORE::ARRAY<UI::DIALOG*>& stack = UI::DialogStack();
    if (stack.IsEmpty())
        return {};
    std::string names;
    for (int i = stack.Count() - 1; i >= 0; --i) {
        if (!names.empty())
            names += ",";
        names += stack[i]->name.c_str();
    }
    const UI::CONTROL* focused = stack[stack.Count() - 1]->focused;
    JSON_LINE line;
    line.Whole("frame", frame)
        .Text("kind", "screen")
        .Text("stack", names)
        .Text("focused", focused != nullptr ? focused->name.c_str() : "");
    return line.Done();
}

}  // namespace TESTBED
