// Dialog description files: any bytes as the lines of a description read
// into a dialog named "D" holding a member control of every type known so
// far (each named after its type keyword, so "Control" lines reach them);
// fatal errors (missing control, unknown type, bad alignment) raise instead
// of ending. The dialog is then drawn once on the recording host, given a
// click and a few keys, and closed.

#include <string>

#include "dialogs/description_reader.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/text_buffer.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string lines(reinterpret_cast<const char*>(data), size);
    for (char& c : lines)
        if (c == '\n')
            c = '\0';
    UI_TESTING::RECORDING_HOST host;
    FUZZ::FATAL_ERRORS_RAISE raise;
    auto* dialog = new UI::BORDERED_DIALOG("D");
    const CORE::ARRAY<CORE::STRING> types = UI::KnownControlTypes();
    for (const CORE::STRING& type : types) UI::CreateControlByType(*dialog, type.c_str(), type.c_str());
    GAME::TEXT_READER reader;
    reader.SetPlain(lines.data(), static_cast<int>(lines.size()));
    try {
        UI::ReadDialogDescription(*dialog, reader);
    } catch (const FUZZ::FATAL_ERROR_RAISED&) {
    }
    if (UI::IsDialogOpen()) {
        host.MoveMouse(400, 300);
        host.Key(250, 1);
        host.Char(9);
        host.Char(13);
        UI::ProcessDialogs();
        host.Key(250, 0);
        host.Char(27);
        UI::ProcessDialogs();
    }
    UI::CloseAllDialogs();
    return 0;
}
