/*
 * Shows the processor libraries, the system description, the version texts and the debugger
 * switch. The page holds references to the caller's choices: Fill copies them into the controls,
 * SelectProcessor and SetDebugger change only the controls, and Store writes them back. The
 * referenced values must therefore outlive the page.
 */
#include "setup/core_page.h"

#include "core/base/debug_output.h"
#include "core/base/fatal_error.h"
#include "core/runtime/system_info.h"
#include "core/runtime/version.h"

namespace SETUP_DIALOG {

namespace {

CORE::STRING& EngineVersionText() {
    static CORE::STRING text;
    return text;
}

}  // namespace

const CORE::STRING& GetEngineVersionText() {
    return EngineVersionText();
}

void SetEngineVersionText(const CORE::STRING& text) {
    EngineVersionText() = text;
}

CORE_SETUP_PAGE::CORE_SETUP_PAGE(const CORE::ARRAY<CORE::STRING>& libraryNames, CORE::STRING& libraryName,
                                 int& debuggerFlag)
    : libraryNames_(libraryNames), libraryName_(libraryName), debuggerFlag_(debuggerFlag) {
    CORE::SYSTEM_INFO info;
    if (!CORE::QuerySystemInfo(info))
        CORE::FatalError("Unknown OS\n");
    // Queried once here and kept, so that Fill can be repeated without asking the system again.
    systemDescription_ = info.description;
    AddPage(GCPTR<PROPERTY_PAGE>(this));
}

void CORE_SETUP_PAGE::Fill() {
    systemLayers.Clear();
    systemLayers.Add(systemDescription_);
    systemLayers.selection = 0;
    processors.Clear();
    for (const CORE::STRING& name : libraryNames_) processors.Add(name);
    processors.SelectOrFirst(libraryName_);
    coreVersion = CORE::GetBuildBanner();
    engineVersion = GetEngineVersionText();
    const int attached = CORE::IsDebuggerAttached();
    // Without a debugger the box is clear and disabled whatever the flag says, and Store then
    // writes 0 to the flag.
    debugger.checked = attached && debuggerFlag_;
    debugger.enabled = attached;
}

void CORE_SETUP_PAGE::SelectProcessor(int index) {
    if (index < 0 || index >= processors.Count())
        return;
    processors.selection = index;
    MarkChanged();
}

void CORE_SETUP_PAGE::SetDebugger(int checked) {
    debugger.checked = checked != 0;
    MarkChanged();
}

void CORE_SETUP_PAGE::Store() {
    // A negative selection leaves the library name as it was.
    if (processors.selection >= 0)
        libraryName_ = processors.Selected();
    debuggerFlag_ = debugger.checked;
}

}  // namespace SETUP_DIALOG
