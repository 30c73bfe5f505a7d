/*
 * Runs the wait boxes as a chain of constructors: the base clears the session's cancel flag, loads
 * the layout and starts the time-out, and the derived boxes add texts and a counter. Button and
 * Escape raise the flag, which outlives the box.
 */
#include "ui/boxes/wait_boxes.h"

#include <cstdio>

#include "dialogs/toolkit_host.h"
#include "files/game_texts.h"
#include "ui/screen_session.h"

namespace UI {

int SIMPLE_CANCEL_DIALOG::CANCEL_BUTTON::OnClick() {
    ScreenSession().waitCancelRequested = 1;
    Host().Trace("cancel pressed");
    return 0;
}

SIMPLE_CANCEL_DIALOG::SIMPLE_CANCEL_DIALOG(int timeoutMs) : TIMEOUT_DIALOG("SIMPLE_CANCEL_DIALOG") {
    ScreenSession().waitCancelRequested = 0;
    timeout = timeoutMs;
    LoadFromFile("Canc_dlg.txt");
    cancelButton.SetText(GAME::GameText(1503));
    // At 0 or below no timer starts, and CounterValue counts up instead of down.
    if (timeoutMs > 0)
        StartTimeout(static_cast<std::uint32_t>(timeoutMs));
}

int SIMPLE_CANCEL_DIALOG::OnEscape() {
    ScreenSession().waitCancelRequested = 1;
    return 1;
}

SECOND_CANCEL_DIALOG::SECOND_CANCEL_DIALOG(const char* first, const char* second, int timeoutMs, int line)
    : SIMPLE_CANCEL_DIALOG(timeoutMs),
      startSeconds(Host().Milliseconds() / 1000u),
      counterLine(line == 2 ? 2 : 1),
      firstText(first != nullptr ? first : ""),
      secondText(second != nullptr ? second : "") {
    line1.SetText(firstText.c_str());
    line2.SetText(secondText.c_str());
}

// Whole seconds, rounded down: 4999 ms remaining gives 4.
int SECOND_CANCEL_DIALOG::CounterValue() const {
    if (timeout > 0)
        return static_cast<int>(GetRemainingTime() / 1000u);
    return static_cast<int>(Host().Milliseconds() / 1000u - startSeconds);
}

int SECOND_CANCEL_DIALOG::OnIdlePre(int, int) {
    // The counter is added to the stored text, not the shown one, so passes never pile up:
    // "Joining" shows "Joining... 7", then "Joining... 6".
    const CORE::STRING& stored = counterLine == 2 ? secondText : firstText;
    char counter[24];
    std::snprintf(counter, sizeof counter, "... %i", CounterValue());
    const CORE::STRING shown = stored + counter;
    (counterLine == 2 ? line2 : line1).SetText(shown.c_str());
    return 1;
}

CONNECT_SERVER_DIALOG::CONNECT_SERVER_DIALOG(const char* text, int timeoutMs)
    : SECOND_CANCEL_DIALOG(GAME::GameText(128), text, timeoutMs, text != nullptr && *text != '\0' ? 2 : 1) {}

}  // namespace UI
