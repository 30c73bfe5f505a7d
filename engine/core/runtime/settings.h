#pragma once

// Engine settings: every tunable of the engine is a named text. A value comes
// from, in this order:
//   1. values set while the program runs (SetSetting);
//   2. a command-line switch: a minus sign and the whole name without case,
//      then nothing or '=' and the value ("-vfslog=1"; "-vfslog" alone gives
//      the empty text, which reads as a true flag; "-vfslog1" is a switch of
//      the name "vfslog1");
//   3. the stored settings, for each subset in priority order the key
//      GetSettingsSubsetKey() + <subset>: "Mandatory" first,
//      then the subsets added on SETUP_SETTINGS_SET_EVENT by priority, highest
//      first, then "Common";
//   4. the caller's default.
// Names compare without case. Reading a setting that is not a run-time value
// or a switch before start-up level -6666 built the subsets is a panic.

#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/runtime/registry_key.h"
#include "core/text/strings.h"

namespace CORE {

// A value set while the program runs.
struct ONE_SETTING {
    STRING name;
    STRING value;
};

// Sent by SetSetting to every receiver before the value is stored.
struct SETTING_CHANGE_EVENT {
    STRING name;
    STRING value;
};

// Sent while the subsets are built: receivers Add their {name, priority} to
// the array (the key is opened afterwards).
struct SETUP_SETTINGS_SET_EVENT {
    struct SETTINGS_SUBSET {
        STRING name;
        int priority = 0;
        // Null when the key could neither be opened nor created.
        GCPTR<WIN32_REGISTRY_KEY_HELPER> key;
    };
    using SUBSETS = ARRAY<SETTINGS_SUBSET>;

    SUBSETS* subsets;
};

// The settings subsets (held at start-up level -6666). Constructing one
// builds the subsets: sends SETUP_SETTINGS_SET_EVENT, sorts what the
// receivers added by priority (highest first), puts "Mandatory" (INT_MAX) in
// front and "Common" (INT_MIN) at the end, and opens or creates each subset's
// key. The newest living object is the one GetSettingSubsets answers; when it
// is destroyed the one before it takes its place.
class MATRICES_FINALIZATOR {
public:
    MATRICES_FINALIZATOR();
    ~MATRICES_FINALIZATOR();
    MATRICES_FINALIZATOR(const MATRICES_FINALIZATOR&) = delete;
    MATRICES_FINALIZATOR& operator=(const MATRICES_FINALIZATOR&) = delete;

    SETUP_SETTINGS_SET_EVENT::SUBSETS& GetSubsets() { return subsets_; }

private:
    SETUP_SETTINGS_SET_EVENT::SUBSETS subsets_;
    MATRICES_FINALIZATOR* previous_;
};

// The setting's text (see the order above), or defaultText. *found (when
// given) is 1 when a run-time value, a switch or a stored value was found.
STRING GetSetting(const char* name, const char* defaultText, int* found = nullptr);
// A flag: true for the empty text, "true", "on", "yes" (without case) or a
// text whose atoi is not 0.
int GetBoolSetting(const char* name, int defaultFlag, int* found = nullptr);
int GetIntSetting(const char* name, int defaultValue, int* found = nullptr);
float GetFloatSetting(const char* name, float defaultValue, int* found = nullptr);

// Sends SETTING_CHANGE_EVENT, then stores the run-time value (replacing one
// of the same name). Run-time values are never written to the store.
void SetSetting(const char* name, const char* value);
// SetSetting with "TRUE" or "FALSE".
void SetBoolSetting(const char* name, int flag);
// Appends a copy of every run-time {name, value} pair.
void CopyRuntimeSettings(ARRAY<ONE_SETTING>& out);

// The boolean reading of a setting's text (see GetBoolSetting).
bool IsTrueSettingText(const char* text);

// "Software\Tiv\OxlinEngine\CurrentVersion\" and the same + "Settings\".
const STRING& GetSettingsRootKey();
const STRING& GetSettingsSubsetKey();

// The subsets in lookup order; a panic "GetXXXSetting() before policies
// finalization" before they are built.
SETUP_SETTINGS_SET_EVENT::SUBSETS& GetSettingSubsets();

}  // namespace CORE
