/*
 * Turns plain calls into events: each sender builds an event value and hands it to subscriber2 of
 * that event's own type. Only the save and restore sender brings an answer back to its caller.
 */
#include "setup/setup_events.h"

#include "core/runtime/events.h"
#include "core/text/text.h"

namespace SUBSYSTEMS_SETUP {

namespace {

template <class E>
void Raise(E event) {
    subscriber2<E>::Send(event);
}

}  // namespace

// A null pattern is matched as the empty text, so the matcher is not handed a null pointer.
bool PageMatches(const char* pattern, const char* page) {
    return CORE::MatchWildcardNoCase(pattern != nullptr ? pattern : "", page);
}

CORE::STRING SettingsStreamPath(const CORE::STRING& folder, const char* page) {
    return folder + '\\' + page;
}

void RaisePrepare() {
    Raise(PREPARE_TO_INITIALIZE_EVENT{});
}

void RaiseCreatePages(const char* pattern) {
    Raise(CREATE_SETUP_PAGES{pattern});
}

void RaiseAutodetect(const char* pattern) {
    Raise(AUTODETECT_SETTINGS{pattern});
}

// Does not go through Raise, which takes its event by value: an error set by a subscriber would
// stay in that copy.
int RaiseSaveRestore(int restore, const CORE::STRING& folder, const char* pattern) {
    SAVE_RESTORE_SETTINGS_EVENT event{restore, folder, pattern, 0};
    subscriber2<SAVE_RESTORE_SETTINGS_EVENT>::Send(event);
    return event.error;
}

void RaiseInitialize() {
    Raise(INITIALIZE_EVENT{});
}

void RaiseUpdate() {
    Raise(UPDATE_EVENT{});
}

void RaiseDeinitialize() {
    Raise(DEINITIALIZE_EVENT{});
}

void RaiseDumpUserSettings() {
    Raise(DUMP_USER_SETTINGS{});
}

}  // namespace SUBSYSTEMS_SETUP

void RaiseSubsystemsDeinitialize() {
    SUBSYSTEMS_SETUP::RaiseDeinitialize();
}
