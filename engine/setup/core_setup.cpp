// The "Core" subscriber of the set-up events: the processor-support library
// (the maths acceleration level) and the debugger switch.

#include "core/base/debug_output.h"
#include "core/base/fatal_error.h"
#include "core/maths/algebra.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "setup/core_page.h"
#include "setup/settings_streams.h"
#include "setup/setup_choices.h"
#include "setup/stream_fields.h"

namespace SUBSYSTEMS_SETUP {
namespace CORE_SETUP_PAGE {

namespace {

// The usable acceleration levels of this processor and their names.
void FetchLevels(CORE::ARRAY<PIII_ALGEBRA::ACCELERATION_LEVEL>& levels, CORE::ARRAY<CORE::STRING>& names) {
    // Fills two parallel arrays: levels[i] is the level named names[i], which SelectLibrary relies
    // on.
    PIII_ALGEBRA::DetectAccelerationLevels();
    PIII_ALGEBRA::GetAccelerationLevels(levels, names);
}

void BuildLibraryList() {
    PIII_ALGEBRA::DetectAccelerationLevels();
    // Lifts the generic-only mode that SelectLibrary or DEINITIALIZE_EVENT may have left on,
    // before the levels are listed.
    PIII_ALGEBRA::SetGenericOnly(false);
    PIII_ALGEBRA::SetAccelerationLevel(0);
    CORE::ARRAY<PIII_ALGEBRA::ACCELERATION_LEVEL> levels;
    CHOICES& c = GetChoices();
    c.libraryNames.Clear();
    PIII_ALGEBRA::GetAccelerationLevels(levels, c.libraryNames);
    // The first listed library is the default until a restore or the page replaces it; with an
    // empty list the name is empty.
    c.libraryName = c.libraryNames.IsEmpty() ? CORE::STRING() : c.libraryNames[0];
    c.debuggerFlag = CORE::IsDebuggerAttached();
}

void SelectLibrary(const CORE::STRING& name) {
    CORE::ARRAY<PIII_ALGEBRA::ACCELERATION_LEVEL> levels;
    CORE::ARRAY<CORE::STRING> names;
    FetchLevels(levels, names);
    for (int i = 0; i < names.Count(); ++i) {
        if (names[i].Length() != name.Length() || names[i] != name)
            continue;
        // The generic level also needs the generic-only switch, which is set before the level
        // itself. The other levels leave the switch as BuildLibraryList set it.
        if (levels[i] == PIII_ALGEBRA::LEVEL_GENERIC)
            PIII_ALGEBRA::SetGenericOnly(true);
        PIII_ALGEBRA::SetAccelerationLevel(levels[i]);
        return;
    }
    // Reached when no usable level has the name. Restored names pass IsListed first, so a settings
    // file naming a library this processor lacks falls back to the default instead of ending here.
    CORE::FatalError("core: \"%s\" - unknown library name\n", name.c_str());
}

bool IsListed(const CORE::STRING& name) {
    for (const CORE::STRING& listed : GetChoices().libraryNames)
        if (listed == name)
            return true;
    return false;
}

}  // namespace

// Carries the library name and the debugger flag through the set-up events.
// PREPARE_TO_INITIALIZE_EVENT must come first, because it builds the list that the page shows and
// that restored names are checked against.
class SD_C : public subscriber2<PREPARE_TO_INITIALIZE_EVENT>,
             public subscriber2<CREATE_SETUP_PAGES>,
             public subscriber2<SAVE_RESTORE_SETTINGS_EVENT>,
             public subscriber2<INITIALIZE_EVENT>,
             public subscriber2<DEINITIALIZE_EVENT>,
             public subscriber2<DUMP_USER_SETTINGS> {
public:
    void OnEvent(PREPARE_TO_INITIALIZE_EVENT*) override { BuildLibraryList(); }

    void OnEvent(CREATE_SETUP_PAGES* event) override {
        if (!PageMatches(event->pattern, kCorePage))
            return;
        CHOICES& c = GetChoices();
        new SETUP_DIALOG::CORE_SETUP_PAGE(c.libraryNames, c.libraryName, c.debuggerFlag);
    }

    void OnEvent(SAVE_RESTORE_SETTINGS_EVENT* event) override {
        CHOICES& c = GetChoices();
        SaveRestorePageStream(
            *event, kCorePage, kCoreClass,
            [&c](VFS::OSTREAM& stream) {
                SETTINGS_STREAM::WriteText(stream, c.libraryName);
                // Without a debugger the flag in memory says nothing about the user's wish, so 1
                // is stored. A later run under a debugger then reads 1 and keeps the debugger.
                SETTINGS_STREAM::WriteByte(stream, CORE::IsDebuggerAttached() ? c.debuggerFlag : 1);
            },
            [&c](VFS::ISTREAM& stream) {
                const CORE::STRING name = SETTINGS_STREAM::ReadText(stream);
                // Without a debugger the byte stays unread and the flag is 0. That shifts no other
                // field, since the byte is the last one written.
                const int flag = CORE::IsDebuggerAttached() ? SETTINGS_STREAM::ReadByte(stream) : 0;
                // An unlisted name is ignored and the current choice stays, while the flag is
                // taken either way.
                if (IsListed(name))
                    c.libraryName = name;
                c.debuggerFlag = flag;
            });
    }

    void OnEvent(INITIALIZE_EVENT*) override {
        SelectLibrary(GetChoices().libraryName);
        // Also taken when no debugger is attached and the flag is therefore 0.
        if (!GetChoices().debuggerFlag)
            CORE::ForgetDebugger();
    }

    void OnEvent(DEINITIALIZE_EVENT*) override {
        // Leaves the maths on the generic level after shutdown; BuildLibraryList lifts this again
        // at the next preparation.
        PIII_ALGEBRA::SetGenericOnly(true);
        PIII_ALGEBRA::SetAccelerationLevel(0);
    }

    void OnEvent(DUMP_USER_SETTINGS*) override {}
};

WAKEUP<SD_C, 0> g_subscriber;

}  // namespace CORE_SETUP_PAGE
}  // namespace SUBSYSTEMS_SETUP
