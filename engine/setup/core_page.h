#pragma once

// The "Core" setup page (dialog 6114): the processor-support library (the
// maths acceleration level), the system layer, the version texts and the
// debugger switch.

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "setup/page_controls.h"
#include "setup/setup_dialog.h"

namespace SETUP_DIALOG {

// The engine layer's version text shown on the page (empty until the engine
// layer sets it).
const CORE::STRING& GetEngineVersionText();
void SetEngineVersionText(const CORE::STRING& text);

class CORE_SETUP_PAGE : public PROPERTY_PAGE {
public:
    static constexpr int kTemplate = 6114;

    // Reads the system information (a failure is fatal: "Unknown OS") and
    // registers the page (AddPage).
    CORE_SETUP_PAGE(const CORE::ARRAY<CORE::STRING>& libraryNames, CORE::STRING& libraryName,
                    int& debuggerFlag);

    int GetTemplate() const override { return kTemplate; }
    double GetOrder() const override { return 666.0; }
    CORE::STRING GetTitle() const override { return "Core"; }
    void Fill() override;
    void SelectProcessor(int index);
    void SetDebugger(int checked);

    COMBO systemLayers;          // 61008 "System abstraction layer:"
    COMBO processors;            // 61009 "Processor:"
    CORE::STRING coreVersion;    // 61010 "Oxlin version:"
    CORE::STRING engineVersion;  // 61011
    CHECK debugger;              // 61017 "Application is running under debugger"

protected:
    void Store() override;

private:
    const CORE::ARRAY<CORE::STRING>& libraryNames_;
    CORE::STRING& libraryName_;
    int& debuggerFlag_;
    CORE::STRING systemDescription_;
};

}  // namespace SETUP_DIALOG
