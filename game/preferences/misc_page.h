#pragma once

// The miscellaneous page: game-log saving, the log on screen, metric units.

#include "preferences/pref_page.h"

namespace UI {

class PREF_MISCELLANEOUS : public PREF_PAGE {
public:
    explicit PREF_MISCELLANEOUS(PREF_CONTEXT& where);
    void OnShow() override;

    class SaveLogTYPE : public PREF_COMBO {
    public:
        SaveLogTYPE();
        // The mode clamped to 0..3 and stored back.
        void LoadValue() override;
        int OnSelChange(int index) override;
    };
    // Item 0 on, item 1 off.
    class LogScreenTYPE : public PREF_COMBO {
    public:
        LogScreenTYPE();
        void LoadValue() override;
        int OnSelChange(int index) override;
    };
    class MetricSystemTYPE : public PREF_CHECK {
    public:
        MetricSystemTYPE();
    };

    PREF_TEXT SaveLogPromptTYPE;
    SaveLogTYPE saveLog;
    PREF_TEXT LogScreenPromptTYPE;
    LogScreenTYPE logScreen;
    PREF_TEXT MetricSystemPromptTYPE;
    MetricSystemTYPE metricSystem;
    SUBDIALOG_END End;
};

}  // namespace UI
