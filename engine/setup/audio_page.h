#pragma once

// The "Audio" setup page (dialog 6112): the sound output device. The list
// holds every device and then "No Sound".

#include "core/text/strings.h"
#include "setup/page_controls.h"
#include "setup/setup_dialog.h"

namespace SETUP_DIALOG {

class RENDER_SELECT3 : public PROPERTY_PAGE {
public:
    static constexpr int kTemplate = 6112;

    // Registers the page (AddPage).
    explicit RENDER_SELECT3(CORE::STRING& deviceName);

    int GetTemplate() const override { return kTemplate; }
    double GetOrder() const override { return 2.0; }
    CORE::STRING GetTitle() const override { return "Audio"; }
    void Fill() override;
    void SelectDevice(int index);

    COMBO devices;  // 61004 "Sound output device:"

protected:
    void Store() override;

private:
    CORE::STRING& deviceName_;
};

}  // namespace SETUP_DIALOG
