/*
 * Looks up named settings as text and converts them to flags and numbers. The typed getters turn
 * their default into text, pass it through GetSetting and parse the answer, so defaults and stored
 * values are read the same way. g_current heads a chain of subset sets linked by previous_;
 * GetSetting needs it only when neither a run-time value nor a switch answers. SetSetting changes
 * the run-time list alone, which then hides the other sources.
 */
#include "core/runtime/settings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/base/command_line.h"
#include "core/base/fatal_error.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "core/text/text.h"

namespace CORE {

namespace {

using SUBSET = SETUP_SETTINGS_SET_EVENT::SETTINGS_SUBSET;

// The newest living set of subsets (see MATRICES_FINALIZATOR).
MATRICES_FINALIZATOR* g_current = nullptr;

// The program's subsets, built when level -6666 wakes.
WAKEUP<MATRICES_FINALIZATOR, -6666> g_subsetsHolder;

// Built on first use, so settings can be set before any start-up level is awake.
ARRAY<ONE_SETTING>& RuntimeSettings() {
    static ARRAY<ONE_SETTING> settings;
    return settings;
}

ONE_SETTING* FindRuntimeSetting(const char* name) {
    for (ONE_SETTING& setting : RuntimeSettings()) {
        if (StrICmp(setting.name, name) == 0)
            return &setting;
    }
    return nullptr;
}

// The value of the first argument that is a switch for name, or null. An
// argument "-name" or "-name=value" is one: the whole name must match, so
// "-name5" and "-nameX=1" are switches of other names.
const char* FindSwitch(const char* name) {
    const int argc = GetArgc();
    const char* const* argv = GetArgv();
    const STRING key = StringConcat("-", STRING(name));
    for (int i = 1; i < argc; ++i) {
        if (StrNICmp(argv[i], key, key.Length()) != 0)
            continue;
        // For the name "vfslog" the key is "-vfslog", 7 characters long: "-VFSLOG=1" leaves "=1"
        // and answers "1", while "-vfslog1" leaves "1" and the search goes on.
        const char* rest = argv[i] + key.Length();
        // Points at the argument's empty end instead of being null, so the caller can tell a bare
        // switch from a missing one.
        if (*rest == '\0')
            return rest;
        if (*rest == '=')
            return rest + 1;
    }
    return nullptr;
}

}  // namespace

MATRICES_FINALIZATOR::MATRICES_FINALIZATOR() : previous_(g_current) {
    // From here GetSettingSubsets answers this set, even to receivers of the event below;
    // GetSetting skips entries that have no key yet.
    g_current = this;
    SETUP_SETTINGS_SET_EVENT event{&subsets_};
    subscriber2<SETUP_SETTINGS_SET_EVENT>::Send(event);
    // Stable, so subsets of equal priority keep the order they were added in: priorities 5, 10, 5
    // become 10, 5, 5 with the first 5 still ahead.
    std::stable_sort(subsets_.begin(), subsets_.end(),
                     [](const SUBSET& a, const SUBSET& b) { return a.priority > b.priority; });
    // Added after the sort, so that even a receiver's subset with priority INT_MAX stays behind
    // "Mandatory", and one with INT_MIN ahead of "Common".
    subsets_.Insert(0, SUBSET{"Mandatory", INT_MAX, nullptr});
    subsets_.Add(SUBSET{"Common", INT_MIN, nullptr});
    for (SUBSET& subset : subsets_) {
        try {
            subset.key = new WIN32_REGISTRY_KEY_HELPER(GetSettingsSubsetKey() + subset.name, true);
        } catch (const IOException&) {
            // A subset whose key cannot be opened or created is left out of lookups.
        }
    }
}

MATRICES_FINALIZATOR::~MATRICES_FINALIZATOR() {
    if (g_current == this) {
        g_current = previous_;
        return;
    }
    // An older set is unlinked from the middle of the chain, or a newer one would later make a
    // destroyed object current. With A, B, C built in that order, destroying B makes C point to A.
    for (MATRICES_FINALIZATOR* newer = g_current; newer; newer = newer->previous_) {
        if (newer->previous_ == this) {
            newer->previous_ = previous_;
            return;
        }
    }
}

SETUP_SETTINGS_SET_EVENT::SUBSETS& GetSettingSubsets() {
    if (!g_current)
        Panic(1, "GetXXXSetting() before policies finalization");
    return g_current->GetSubsets();
}

const STRING& GetSettingsRootKey() {
    static const STRING key("Software\\Tiv\\OxlinEngine\\CurrentVersion\\");
    return key;
}

const STRING& GetSettingsSubsetKey() {
    static const STRING key(GetSettingsRootKey() + "Settings\\");
    return key;
}

STRING GetSetting(const char* name, const char* defaultText, int* found) {
    int ignored;
    int& isFound = found ? *found : ignored;
    isFound = 1;
    if (const ONE_SETTING* setting = FindRuntimeSetting(name))
        return setting->value;
    if (const char* value = FindSwitch(name))
        return value;
    STRING text(defaultText);
    for (SUBSET& subset : GetSettingSubsets()) {
        if (!subset.key)
            continue;
        int done = 0;
        // Answers the text passed in when the subset lacks the name, so the default travels
        // through the loop unchanged. The first subset that has the value ends the search.
        text = subset.key->QueryString(name, text, false, &done);
        if (done)
            return text;
    }
    isFound = 0;
    return text;
}

// The text must not be null. "2" and "-1" are true through atoi; "off", "FALSE" and "0" give 0 and
// are false.
bool IsTrueSettingText(const char* text) {
    return *text == '\0' || StrICmp(text, "true") == 0 || StrICmp(text, "on") == 0 ||
           StrICmp(text, "yes") == 0 || std::atoi(text) != 0;
}

int GetBoolSetting(const char* name, int defaultFlag, int* found) {
    return IsTrueSettingText(GetSetting(name, defaultFlag ? "TRUE" : "FALSE", found)) ? 1 : 0;
}

// The default serves only when nothing is found. A text that is found but does not start with a
// number reads as 0, and so does a bare switch; "12px" reads as 12.
int GetIntSetting(const char* name, int defaultValue, int* found) {
    return std::atoi(GetSetting(name, STRING().Format("%d", defaultValue), found));
}

float GetFloatSetting(const char* name, float defaultValue, int* found) {
    // "%.9g" keeps every float exactly (a fixed "%f" would turn small values into 0).
    return static_cast<float>(std::atof(GetSetting(name, STRING().Format("%.9g", defaultValue), found)));
}

void SetSetting(const char* name, const char* value) {
    // Receivers run before the change, so one that calls GetSetting still reads the old value. The
    // lookup below comes after them, because a receiver may itself add run-time values.
    SETTING_CHANGE_EVENT event{name, value};
    subscriber2<SETTING_CHANGE_EVENT>::Send(event);
    if (ONE_SETTING* setting = FindRuntimeSetting(name)) {
        setting->value = value;
    } else {
        RuntimeSettings().Add(ONE_SETTING{name, value});
    }
}

void SetBoolSetting(const char* name, int flag) {
    SetSetting(name, flag ? "TRUE" : "FALSE");
}

void CopyRuntimeSettings(ARRAY<ONE_SETTING>& out) {
    for (const ONE_SETTING& setting : RuntimeSettings()) out.Add(setting);
}

}  // namespace CORE
