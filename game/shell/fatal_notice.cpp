/*
 * Sends a fatal error's text to standard error, then to the log, then to a message box if one is
 * wanted. The handler and direct callers share ReportFatalText, and the handler only decides about
 * the box. The box comes last, so the text has gone out before a window can hold things up.
 */
#include "shell/fatal_notice.h"

#include <unistd.h>

#include <cstring>

#include "core/base/fatal_error.h"
#include "core/base/pre_fatal_hook.h"
#include "platform/display/message_box.h"
#include "shell/application/chopper_application.h"
#include "shell/application/fatal_log.h"

namespace {

void WriteAll(const char* text, std::size_t length) {
    // A write may take fewer bytes than asked: 13 asked and 5 taken leaves 8 for the next round.
    // An error or a zero result drops the rest.
    while (length > 0) {
        const ssize_t written = ::write(2, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void FatalNotice(const char* text) {
    ReportFatalText(text, ShouldShowFatalBox());
}

}  // namespace

void ReportFatalText(const char* text, bool showBox) {
    if (text == nullptr)
        text = "";
    // The display leaves full screen first, so that the box is seen.
    CORE::CallPreFatalHook();
    WriteAll("Fatal error: ", 13);
    const std::size_t length = std::strlen(text);
    WriteAll(text, length);
    // The zero length is tested first, because text[length - 1] would otherwise read before the
    // string.
    if (length == 0 || text[length - 1] != '\n')
        WriteAll("\n", 1);
    WriteFatalTextToLog(text);
    if (showBox)
        platform::ShowWindowMessageBox(GetGameTitle(), text, platform::MESSAGE_BOX_KIND::Error);
}

bool ShouldShowFatalBox() {
    return !IsHeadlessRequested() && platform::HasWindowSystem();
}

void InstallFatalNotice() {
    CORE::SetFatalHandler(&FatalNotice);
}

void RemoveFatalNotice() {
    CORE::SetFatalHandler(nullptr);
}
