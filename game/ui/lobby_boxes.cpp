/*
 * Builds the lobby's cancel and connecting boxes from one shared notice layout; a press of cancel
 * is left in a flag that callers poll.
 */
#include "ui/lobby_boxes.h"

#include "dialogs/toolkit_host.h"

namespace UI {
namespace {

constexpr const char* kNoticeFile = "Notice_dlg.txt";

}  // namespace

bool& CancelButtonPressed() {
    // Made on first use and returned by reference, so writer and reader share one value.
    static bool pressed = false;
    return pressed;
}

int SIMPLE_CANCEL_DIALOG::CANCEL_BUTTON::OnClick() {
    CancelButtonPressed() = true;
    Host().Trace("cancel pressed");
    return 0;
}

SIMPLE_CANCEL_DIALOG::SIMPLE_CANCEL_DIALOG(int) : BORDERED_DIALOG("SIMPLE_CANCEL") {
    CancelButtonPressed() = false;
    LoadFromFile(kNoticeFile);
}

CONNECT_SERVER_DIALOG::CONNECT_SERVER_DIALOG(const char* text, int timeoutMs)
    : TIMEOUT_DIALOG("CONNECT_SERVER") {
    LoadFromFile(kNoticeFile);
    line.SetText(text);
    // Only a positive time-out starts the timer.
    if (timeoutMs > 0)
        StartTimeout(static_cast<std::uint32_t>(timeoutMs));
}

}  // namespace UI
